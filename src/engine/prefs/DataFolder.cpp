/*
 * Picks the folder for persistent data from three sources in turn: the override in the current
 * World's state, an environment variable, then a per-user platform location. Resolve makes the
 * choice afresh on each call and creates nothing; Path builds on it and also makes the directory.
 * Set only edits the override, so it does not move a store that is already open.
 */
#include "engine/prefs/DataFolder.h"

#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/core/WorldState.h"

#if !defined(_WIN32)
#include <pwd.h>
#include <unistd.h>
#endif

namespace engine {

namespace {

// The current world's override (the shell's --data-dir); a new World starts without one.
struct Override {
    std::optional<std::filesystem::path> folder;
};

// An empty variable counts as unset, so HOME="" falls through to the next source instead of giving
// a relative path.
std::optional<std::filesystem::path> FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::filesystem::path(value);
}

std::filesystem::path PlatformDefault() {
#if defined(_WIN32)
    if (auto base = FromEnvironment("LOCALAPPDATA")) return *base / DataFolder::AppFolderName;
    if (auto base = FromEnvironment("APPDATA")) return *base / DataFolder::AppFolderName;
    return std::filesystem::temp_directory_path() / DataFolder::AppFolderName;
#else
    std::optional<std::filesystem::path> home = FromEnvironment("HOME");
    if (!home) {
        if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) home = entry->pw_dir;
    }
#if defined(__APPLE__)
    if (home) return *home / "Library" / "Application Support" / DataFolder::AppFolderName;
#else
    // XDG asks that relative values be ignored.
    if (auto xdg = FromEnvironment("XDG_DATA_HOME"); xdg && xdg->is_absolute()) return *xdg / DataFolder::AppFolderName;
    if (home) return *home / ".local" / "share" / DataFolder::AppFolderName;
#endif
    // Last resort when no home is known. This overload throws filesystem_error if there is no
    // usable temporary directory.
    return std::filesystem::temp_directory_path() / DataFolder::AppFolderName;
#endif
}

}  // namespace

std::filesystem::path DataFolder::Resolve() {
    // The pointer is null without a World, and the optional is empty until Set fills it; either
    // way the environment is tried next.
    if (const Override* chosen = CurrentWorldState<Override>(); chosen && chosen->folder) return *chosen->folder;
    if (auto fromEnvironment = FromEnvironment(EnvironmentVariable)) return *fromEnvironment;
    return PlatformDefault();
}

std::filesystem::path DataFolder::Path() {
    std::filesystem::path folder = Resolve();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) Log::Error("DataFolder", "cannot create data folder '{}': {}", folder.string(), error.message());
    return folder;
}

void DataFolder::Set(const std::filesystem::path& folder) {
    Override* chosen = CurrentWorldState<Override>();
    if (!chosen) {
        if (folder.empty()) return;  // no world, so no override to remove
        throw InvalidOperationException("DataFolder::Set needs a World");
    }
    if (folder.empty()) {
        chosen->folder.reset();
    } else {
        chosen->folder = folder;
    }
}

}  // namespace engine
