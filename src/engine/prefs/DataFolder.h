#pragma once
// The app's persistent data folder (preferences, previews, analytics). Chosen,
// in order, by: DataFolder::Set (the shell's --data-dir flag, kept by the
// current World), the environment
// variable STORY_COLORING_DATA_DIR, else the platform's per-user data folder
// ($XDG_DATA_HOME/story-coloring, else ~/.local/share/story-coloring).
#include <filesystem>

namespace engine {

class DataFolder {
public:
    static constexpr const char* EnvironmentVariable = "STORY_COLORING_DATA_DIR";
    static constexpr const char* AppFolderName = "story-coloring";

    // The folder, created if missing. A folder that cannot be created is
    // logged as an error and returned all the same (its users fall back).
    static std::filesystem::path Path();
    // Overrides the folder for the current World (a new World starts without
    // an override); an empty path removes it. Throws InvalidOperationException
    // for a folder when no World runs.
    static void Set(const std::filesystem::path& folder);
    // The folder Path() would use, without creating it.
    static std::filesystem::path Resolve();
};

}  // namespace engine
