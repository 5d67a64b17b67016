#pragma once
// Whole-file reads that never let a std::ios_failure out: a folder where a
// file is expected, or a file that cannot be read, is a ContentException
// whose message names the file.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class TextFile {
public:
    // The file's bytes; throws ContentException "<file>: cannot read it (<why>)".
    static std::string Read(const std::filesystem::path& file);
    // The same, but nullopt when nothing is there (an optional file).
    static std::optional<std::string> ReadIfPresent(const std::filesystem::path& file);
};

}  // namespace engine
