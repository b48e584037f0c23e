/*
 * Claims a new folder by creating it and deletes its tree on destruction.
 */
#include "support/TempDir.h"

#include <unistd.h>

#include <atomic>
#include <string>

namespace testsupport {

TempDir::TempDir(std::string_view label) {
    static std::atomic<int> counter{0};
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        path_ = base / (std::string(label) + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::error_code ec;
        // False when the folder already exists, so the next counter value is tried.
        if (std::filesystem::create_directories(path_, ec)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    // With `ec`, a failed removal does not throw from the destructor.
    std::filesystem::remove_all(path_, ec);
}

}  // namespace testsupport
