#pragma once
// The path of a test's own source file. With a shared compiler cache the
// compile lines name sources relative to the build folder, and so does
// __FILE__; a test run from another folder would then miss its golden files.
#include <filesystem>

namespace testsupport {

inline std::filesystem::path SourcePath(const char* file) {
    const std::filesystem::path path(file);
    return path.is_absolute() ? path : (std::filesystem::path(BRAWL_TEST_BINARY_DIR) / path).lexically_normal();
}

}  // namespace testsupport
