/*
 * Points the data folder's environment variable at a new temporary directory and restores it on
 * destruction, closing the current store at both ends so that the next use reopens it.
 */
#include "engine/prefs/ScopedDataFolder.h"

#include <atomic>
#include <cstdlib>
#include <random>
#include <system_error>

#include <fmt/format.h>
#include <unistd.h>

#include "engine/prefs/DataFolder.h"
#include "engine/prefs/Prefs.h"

namespace engine {

ScopedDataFolder::ScopedDataFolder() {
    static std::atomic<int> counter{0};
    std::random_device random;
    auto base = std::filesystem::temp_directory_path();
    std::error_code error;
    // create_directories returns false without an error for an existing directory: only then is
    // another name tried.
    do {
        path_ = base / fmt::format("story-coloring-test-{}-{}-{:08x}", ::getpid(), counter++, random());
    } while (!std::filesystem::create_directories(path_, error) && !error);

    if (const char* value = std::getenv(DataFolder::EnvironmentVariable)) previous_ = value;
    ::setenv(DataFolder::EnvironmentVariable, path_.c_str(), 1);
    // An override would outrank the variable in DataFolder::Resolve.
    DataFolder::Set({});
    Prefs::Close();
}

ScopedDataFolder::~ScopedDataFolder() {
    // Closed before its folder is deleted below.
    Prefs::Close();
    DataFolder::Set({});
    if (previous_) {
        ::setenv(DataFolder::EnvironmentVariable, previous_->c_str(), 1);
    } else {
        ::unsetenv(DataFolder::EnvironmentVariable);
    }
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

}  // namespace engine
