#pragma once
// Turns the player's drawing into an album page: reads it (PNG or JPEG),
// fits it to a page, compiles it (paper normalised, gaps closed, regions too
// small to tap merged) and stores it as an imported page (album/ImportedPages):
// its own folder under <data>/imported/ and a record in the index.
//
// Every check runs before anything is written, so a drawing that cannot
// become a playable page changes nothing in the data folder. The page's id
// comes from the drawing's pixels, never from its file name, which serves as
// the title only; importing the same drawing again finds the page it made.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/Texture2D.h"
#include "game/album/ImportedPages.h"

namespace game::imports {

struct ImportedDrawing {
    album::ImportedPages::Record record;
    album::PageID page;
    bool alreadyImported = false;
    std::vector<std::string> warnings;
};

class PageImporter {
public:
    // The longest side of an imported page: the shipped pages' size.
    static constexpr int PageSide = 1024;
    static constexpr size_t MaxTitleLength = 40;

    explicit PageImporter(std::shared_ptr<album::ImportedPages> pages) : pages_(std::move(pages)) {}

    // Fails with an ImportException saying why the drawing cannot be a page.
    ImportedDrawing Import(const std::filesystem::path& file);
    // `fileName` names the drawing in messages (the title when empty).
    ImportedDrawing Import(const engine::gfx::Texture2D& drawing, const std::string& title, const std::string& fileName = "");

    // A title from a file name: its stem in plain letters, digits and spaces.
    static std::string TitleFrom(const std::filesystem::path& file);
    // FNV-1a over the size and the pixels.
    static uint64_t ContentHash(const engine::gfx::Texture2D& picture);
    // Scaled down (area average, alpha weighted) so no side exceeds `maxSide`.
    static engine::gfx::Texture2D FitToPage(const engine::gfx::Texture2D& drawing, int maxSide);

private:
    std::shared_ptr<album::ImportedPages> pages_;
};

}  // namespace game::imports
