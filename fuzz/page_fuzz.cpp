// page.json: PageData::Load beside the tiny fixture page's pictures (16 x 16).
#include "FuzzSupport.h"
#include "engine/base/Exceptions.h"
#include "game/coloring/engine/PageData.h"

// Loads the input as the page description in a folder that already holds valid pictures, so that a
// missing picture does not end the load early.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    // Runs once per process: the pictures stay the same, and only page.json is rewritten for each
    // input.
    static const std::filesystem::path folder = [] {
        const auto f = fuzz::Folder() / "page";
        std::filesystem::create_directories(f);
        for (const char* picture : {"main.png", "mask.png", "line.png"})
            std::filesystem::copy_file(std::filesystem::path(GAME_SOURCE_DIR) / "tests/fixtures/coloring/tiny" / picture,
                                       f / picture, std::filesystem::copy_options::overwrite_existing);
        return f;
    }();
    try {
        game::coloring::PageData::Load(fuzz::Write(folder / "page.json", fuzz::Text(data, size)));
    } catch (const engine::ContentException&) {
    }
    return 0;
}
