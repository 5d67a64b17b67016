#pragma once
// Imports the drawings the player drops on the game's window: each becomes an
// album page (PageImporter), and a toast says so, or says why it cannot. The
// dropped path only names the file to read; the page's id and folder come
// from the drawing's pixels.
#include <filesystem>
#include <memory>

#include "engine/event/Event.h"

namespace engine {
class World;
}
namespace game::album {
class ImportedPages;
}

namespace game::imports {

struct ImportedDrawing;

class DrawingDrops {
public:
    // Listens to the world's file drops until destroyed.
    explicit DrawingDrops(engine::World& world);

    // Imports one file as a drop does: toast, trace line ("drawing_import") and log.
    void Import(const std::filesystem::path& file);

private:
    // The album's imported pages when the game's services are loaded, so the
    // book sees the new page at once; else the data folder's.
    std::shared_ptr<album::ImportedPages> Pages();

    engine::World& world_;
    std::shared_ptr<album::ImportedPages> ownPages_;
    engine::ScopedSubscription<const std::filesystem::path&> subscription_;
};

}  // namespace game::imports
