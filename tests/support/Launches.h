#pragma once
// Launches of the game on one player's data, for tests that say "quit, wait
// five hours, start again". Each launch is a new World (a fresh process) with
// the host services on the same data folder, or on an in-memory store whose
// keys are carried from one launch to the next; its device clock starts where
// the test says, by default where the last launch quit plus the time away.
//
// The launch does what the app does before its first frame: the host
// services, then the caller's set-up (for the game: register it and load the
// boot scene). Quitting sends the quit to every component, commits the store
// and tears the World down.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/core/World.h"
#include "engine/serial/TimeSpan.h"
#include "support/TempDir.h"

namespace testsupport {

struct LaunchOptions {
    // Keep the preferences in memory (carried between launches) instead of
    // the data folder's database.
    bool inMemory = false;
    std::uint64_t seed = 1;
    // The device clock of the first launch.
    std::int64_t firstDeviceTicks = engine::World::Config{}.deviceClockStartTicks;
    std::filesystem::path assetRoot;
    // Run once per launch after the host services are in place.
    std::function<void(engine::World&)> setUp;
};

class Launches {
public:
    using Options = LaunchOptions;

    explicit Launches(Options options = {});
    ~Launches();
    Launches(const Launches&) = delete;
    Launches& operator=(const Launches&) = delete;

    // The first launch (or a launch after Quit at the time it quit).
    engine::World& Start();
    // A launch whose device clock starts at `deviceTicks`.
    engine::World& StartAt(std::int64_t deviceTicks);
    // Quits the running launch, if any; the data stays.
    void Quit();
    // Quit, `away` passes on the device clock, start again. A negative span is
    // a device clock set back.
    engine::World& Relaunch(engine::TimeSpan away);

    [[nodiscard]] bool Running() const { return world_ != nullptr; }
    [[nodiscard]] engine::World& world();
    [[nodiscard]] const std::filesystem::path& dataDir() const { return dir_.path(); }
    // The device clock when the last launch quit (or where the next one starts).
    [[nodiscard]] std::int64_t deviceTicks() const { return deviceTicks_; }
    // How many launches have been made.
    [[nodiscard]] int count() const { return launches_; }

private:
    Options options_;
    TempDir dir_{"launches"};
    std::unique_ptr<engine::World> world_;
    std::int64_t deviceTicks_;
    int launches_ = 0;
    // The in-memory store between launches: each key's int or text.
    std::map<std::string, std::variant<int, std::string>> kept_;
};

}  // namespace testsupport
