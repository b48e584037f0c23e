/*
 * Replaces a file by filling a temporary one beside it and renaming that over the target, and
 * reads files back under a size limit. Both functions report failure through their return value
 * and a reason text instead of throwing filesystem errors.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

bool WriteFileAtomically(const fs::path& path, std::string_view content, std::string& error) {
    fs::path temp = path;
    // The suffix keeps the temporary file in the target's folder, hence normally on the same
    // filesystem, which rename needs.
    temp += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::error_code(errno, std::generic_category()).message();
        return false;
    }
    // A short write counts as a failure, so a partly written file never reaches the rename.
    bool ok = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    // The flush must come before the rename, or a crash could leave the new name on data that
    // never reached the disk.
    ok = ::fsync(fd) == 0 && ok;
    if (!ok) error = std::error_code(errno, std::generic_category()).message();
    ok = ::close(fd) == 0 && ok;
    std::error_code ec;
    if (ok) {
        fs::rename(temp, path, ec);
        if (ec) error = ec.message();
    }
    if (!ok || ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

std::optional<std::string> ReadFileLimited(const fs::path& path, std::size_t maxBytes, bool& exists,
                                           std::string& error) {
    std::error_code ec;
    exists = fs::exists(path, ec);
    if (!exists) return std::nullopt;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    // The limit is inclusive: with maxBytes 100, a file of 100 bytes passes and one of 101 is
    // refused.
    if (size > maxBytes) {
        error = std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) + " expected";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be opened";
        return std::nullopt;
    }
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The size is checked again because the file may have grown since file_size was asked.
    if (in.bad() || content.size() > maxBytes) {
        error = in.bad() ? "cannot be read" : "grew while being read";
        return std::nullopt;
    }
    return content;
}

}  // namespace engine
