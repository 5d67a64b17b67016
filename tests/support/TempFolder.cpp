/*
 * Makes a folder named from the prefix, process id, a process-wide counter and a random number,
 * and deletes the whole tree on destruction.
 */
#include "support/TempFolder.h"

#include <atomic>
#include <random>
#include <system_error>

#include <unistd.h>

namespace testing_support {

TempFolder::TempFolder(const std::string& prefix) {
    static std::atomic<int> counter{0};
    std::random_device rd;
    auto name = prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + std::to_string(rd());
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    // With ec, a failed removal is reported there instead of thrown out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support
