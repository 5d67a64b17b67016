#pragma once
// Shared by the fuzz targets (one per loader, fuzz/<name>_fuzz.cpp). Each
// target feeds the input to a loader the way the game does and catches only
// the documented content error: anything else (another exception, a crash, a
// sanitizer report, a hang) is a finding. See scripts/fuzz.sh.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Content.h"
#include "engine/base/Log.h"
#include "engine/prefs/DataFolder.h"

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// A folder of this process for files the loaders read by path.
inline const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        auto p = std::filesystem::temp_directory_path() / ("story-coloring-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p;
    }();
    return folder;
}

inline std::filesystem::path Write(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
    return file;
}

// Once per process: the shipped content folder, and no log lines (the
// fuzzer's own output is what matters; warnings are expected by the thousand).
inline void Setup() {
    static const bool done = [] {
        // Through the environment, so that it outlives the reset every new World makes:
        // nothing a fuzzed scene does may write to the player's own data folder.
        ::setenv(engine::DataFolder::EnvironmentVariable, (Folder() / "data").c_str(), 1);
        engine::Content::SetRoot(std::filesystem::path(GAME_SOURCE_DIR) / "content");
        engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)done;
}

}  // namespace fuzz
