/*
 * Runs a series of Worlds one after another on the same data, at most one alive at a time. StartAt
 * quits the running World, builds the next, installs the host services, restores the carried
 * preferences and then calls the set-up. Quit records the device clock and, for in-memory runs,
 * copies the preferences out before the World goes.
 */
#include "support/Launches.h"

#include <utility>

#include "engine/platform/Host.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"

namespace testsupport {
namespace {

// A text no stored value uses: a key read as text with it as the default
// holds an integer.
constexpr const char* kNotText = "\x01not-a-text\x01";

}  // namespace

Launches::Launches(Options options) : options_(std::move(options)), deviceTicks_(options_.firstDeviceTicks) {}

Launches::~Launches() { Quit(); }

engine::World& Launches::Start() { return StartAt(deviceTicks_); }

engine::World& Launches::StartAt(std::int64_t deviceTicks) {
    Quit();
    engine::World::Config config;
    config.seed = options_.seed;
    config.deviceClockStartTicks = deviceTicks;
    config.dataDir = dir_.path();
    config.assetRoot = options_.assetRoot;
    world_ = std::make_unique<engine::World>(config);
    deviceTicks_ = deviceTicks;
    ++launches_;

    engine::World::Scope scope(*world_);
    engine::InstallHostServices(*world_, {dir_.path(), true, options_.inMemory});
    if (options_.inMemory) {
        engine::PreferenceStore& store = engine::PlayerPrefs::Store();
        // Restored before the set-up runs, so that code already finds the last launch's values.
        for (const auto& [key, value] : kept_) {
            if (const int* number = std::get_if<int>(&value)) {
                store.SetInt(key, *number);
            } else {
                store.SetString(key, std::get<std::string>(value));
            }
        }
        store.Save();
    }
    if (options_.setUp) options_.setUp(*world_);
    return *world_;
}

void Launches::Quit() {
    if (!world_) return;
    {
        engine::World::Scope scope(*world_);
        // Sent before the clock and the store are read, so preferences written in answer to the
        // quit are carried too.
        world_->SendApplicationQuit();
        deviceTicks_ = world_->DeviceNowTicks();
        if (options_.inMemory) {
            const engine::PreferenceStore& store = engine::PlayerPrefs::Store();
            // Cleared first, so a key deleted during this launch does not return in the next.
            kept_.clear();
            for (const std::string& key : store.Keys()) {
                const std::string text = store.GetString(key, kNotText);
                if (text == kNotText) {
                    kept_[key] = store.GetInt(key);
                } else {
                    kept_[key] = text;
                }
            }
        }
    }
    world_.reset();
}

engine::World& Launches::Relaunch(engine::TimeSpan away) {
    // Must precede the sum, as it updates deviceTicks_: quitting at 1500 with 200 ticks away
    // starts at 1700.
    Quit();
    return StartAt(deviceTicks_ + away.Ticks());
}

engine::World& Launches::world() {
    if (!world_) Start();
    return *world_;
}

}  // namespace testsupport
