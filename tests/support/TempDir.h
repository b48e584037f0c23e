#pragma once
// A fresh folder under the system temp folder, removed with everything in it.
#include <filesystem>
#include <string_view>

namespace testsupport {

class TempDir {
public:
    explicit TempDir(std::string_view label = "brawl");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    [[nodiscard]] std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace testsupport
