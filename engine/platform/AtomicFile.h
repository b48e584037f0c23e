#pragma once
// Every file the game writes goes through write-temp, flush, rename: a crash
// leaves either the old file or the new one, never a torn one.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// False (with the reason in `error`) when the file could not be replaced;
// the old file is then untouched.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content, std::string& error);

}  // namespace engine
