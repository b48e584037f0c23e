#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

bool WriteFileAtomically(const fs::path& path, std::string_view content, std::string& error) {
    fs::path temp = path;
    temp += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::error_code(errno, std::generic_category()).message();
        return false;
    }
    bool ok = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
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

}  // namespace engine
