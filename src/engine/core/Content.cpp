/*
 * Finds the folder that holds the content and turns relative keys into paths under it. The root is
 * worked out anew on every call, so a SetRoot applies from the next Resolve on; nothing here
 * checks that the folder or file exists.
 */
#include "engine/core/Content.h"

#include <cstdlib>
#include <optional>

#include "engine/base/Exceptions.h"

namespace engine {

namespace {
std::optional<std::filesystem::path>& Override() {
    static std::optional<std::filesystem::path> root;
    return root;
}
}  // namespace

std::filesystem::path Content::Root() {
    if (Override()) return *Override();
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("STORY_COLORING_CONTENT"); env && *env) return env;
#ifdef GAME_SOURCE_DIR
    return std::filesystem::path(GAME_SOURCE_DIR) / "content";
#else
    return std::filesystem::current_path() / "content";
#endif
}

void Content::SetRoot(std::filesystem::path root) { Override() = std::move(root); }

std::filesystem::path Content::Resolve(std::string_view key) {
    std::filesystem::path rel(key);
    if (rel.is_absolute()) throw ArgumentException("Content key must be relative: " + std::string(key));
    for (const auto& part : rel)
        if (part == "..") throw ArgumentException("Content key leaves the content folder: " + std::string(key));
    return Root() / rel;
}

}  // namespace engine
