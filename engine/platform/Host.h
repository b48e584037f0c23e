#pragma once
// Sets a World up with this machine's services: the preferences database and
// the device facts in the data folder, the asset root.
#include <filesystem>

namespace engine {

class World;

struct HostOptions {
    std::filesystem::path dataDir;  // empty: DefaultDataDir()
    bool headless = true;
    bool inMemoryPreferences = false;
};

// $XDG_DATA_HOME/brawl, else ~/.local/share/brawl, else ./brawl-data.
[[nodiscard]] std::filesystem::path DefaultDataDir();

void InstallHostServices(World& world, const HostOptions& options);

// The file name of the preferences database inside the data folder.
inline constexpr const char* kPreferencesFileName = "preferences.db";

}  // namespace engine
