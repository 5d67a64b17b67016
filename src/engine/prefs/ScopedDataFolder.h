#pragma once
// For tests: a fresh, uniquely named data folder under the system temp folder
// for the lifetime of the object. It is selected through the environment
// variable, so it stays in force in every World made while it lives, and the
// current preferences store is closed on entry and exit. The folder is removed
// at the end.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class ScopedDataFolder {
public:
    ScopedDataFolder();
    ~ScopedDataFolder();
    ScopedDataFolder(const ScopedDataFolder&) = delete;
    ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    std::optional<std::string> previous_;
};

}  // namespace engine
