#pragma once
// Where the game's shipped content lives (scenes, pages, sprites...). Asset
// keys and scene paths are relative to this folder.
#include <filesystem>
#include <string_view>

namespace engine {

class Content {
public:
    // Set by the shell (--content flag); else $STORY_COLORING_CONTENT; else the
    // content/ folder of the source tree the program was built from.
    static std::filesystem::path Root();
    static void SetRoot(std::filesystem::path root);
    // Root() / key, rejecting keys that leave the content folder.
    static std::filesystem::path Resolve(std::string_view key);
};

}  // namespace engine
