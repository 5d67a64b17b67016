/*
 * Reads a whole file into a string and reports failures through Fail; ReadIfPresent returns
 * nullopt when nothing is there and otherwise relies on Read.
 */
#include "engine/base/TextFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/base/Exceptions.h"

namespace engine {

namespace {
[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& why) {
    throw ContentException(file.string() + ": cannot read it (" + why + ")");
}
}  // namespace

std::string TextFile::Read(const std::filesystem::path& file) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) Fail(file, "no such file");
    // Checked first, as some platforms open a folder without error and fail only on reading.
    if (std::filesystem::is_directory(status)) Fail(file, "it is a folder");
    std::ifstream in(file, std::ios::binary);
    if (!in) Fail(file, std::strerror(errno));
    std::ostringstream text;
    try {
        text << in.rdbuf();
    } catch (const std::exception& e) {
        Fail(file, e.what());
    }
    // An empty file sets failbit on `text`, not badbit on `in`, and so yields an empty string.
    if (in.bad()) Fail(file, "read error");
    return text.str();
}

std::optional<std::string> TextFile::ReadIfPresent(const std::filesystem::path& file) {
    std::error_code ec;
    // Does not follow links, so a dangling link counts as present and Read reports it.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return std::nullopt;
    return Read(file);
}

}  // namespace engine
