#pragma once
// The checkout's own folder, for files the tests keep beside their sources
// (golden traces and images). Not from __FILE__: the shared compiler cache
// rewrites source paths relative to the build folder, and ctest runs each test
// binary from another folder.
#include <filesystem>

namespace test_support {

inline std::filesystem::path SourceTree() { return std::filesystem::path(BRAWL_DEFAULT_ASSET_DIR).parent_path(); }

}  // namespace test_support
