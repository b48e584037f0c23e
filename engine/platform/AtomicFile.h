#pragma once
// Every file the game writes goes through write-temp, flush, rename: a crash
// leaves either the old file or the new one, never a torn one.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// False (with the reason in `error`) when the file could not be replaced;
// the old file is then untouched.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content, std::string& error);

// The whole content of a file of at most `maxBytes`. nullopt when it is
// missing (`exists` false), larger than that or unreadable (the reason in
// `error`); a file too large is refused before it is read.
[[nodiscard]] std::optional<std::string> ReadFileLimited(const std::filesystem::path& path, std::size_t maxBytes,
                                                         bool& exists, std::string& error);

}  // namespace engine
