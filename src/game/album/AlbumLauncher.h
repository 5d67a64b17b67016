#pragma once
// Opens the album when its scene starts, the way the start screen does: pages
// beyond the ones the player has already seen shake, and the seen count is
// brought up to date. Used by the album's own scene (content/scenes/album.json).
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"

namespace game {
class IScreenReferences;
}
namespace game::progress {
class IStoreUserProgress;
}

namespace game::album {

class Book;

class AlbumLauncher : public engine::Component {
public:
    // --- scene data ---
    std::string m_albumScreen;  // a screen reference key

    static void Reflect(engine::TypeBuilder<AlbumLauncher>& t);
    void Inject(engine::Container& container) override;

protected:
    void Start() override;

private:
    engine::Routine Launch();

    std::shared_ptr<IScreenReferences> screenReferences;
    std::shared_ptr<progress::IStoreUserProgress> userProgress;
    std::shared_ptr<Book> book;
};

}  // namespace game::album
