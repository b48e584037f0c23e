#pragma once
// Launches of the whole game on one player's data: each one registers the
// game and loads the boot screen, as the app does, so a test can quit, let
// hours pass on the device clock and start again.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "engine/core/World.h"
#include "engine/platform/NotificationService.h"
#include "engine/platform/ScriptedAdService.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/serial/DateTime.h"
#include "engine/serial/TimeSpan.h"
#include "game/core/CurrentUser.h"
#include "game/core/GameTypes.h"
#include "game/core/LifeSystemTask.h"
#include "game/core/Schedules.h"
#include "game/core/TrueTime.h"
#include "game/core/UserUtils.h"
#include "game/flow/GameScenes.h"
#include "game/services/GameNotificationsManager.h"
#include "support/Launches.h"

namespace launches_test {

inline testsupport::LaunchOptions GameLaunch(bool inMemory = false) {
    testsupport::LaunchOptions options;
    options.inMemory = inMemory;
    options.setUp = [](engine::World& world) {
        game::RegisterGame(world);
        world.scenes().LoadScene(game::SceneIndex::BootScene);
    };
    return options;
}

// The same launches over the scripted advert service; `ads` points at each
// launch's service (a test ends its videos through it).
inline testsupport::LaunchOptions GameLaunchWithScriptedAds(engine::ScriptedAdService*& ads) {
    testsupport::LaunchOptions options = GameLaunch();
    options.setUp = [&ads](engine::World& world) {
        ads = &static_cast<engine::ScriptedAdService&>(
            world.SetService<engine::AdService>(std::make_unique<engine::ScriptedAdService>(world)));
        game::RegisterGame(world);
        world.scenes().LoadScene(game::SceneIndex::BootScene);
    };
    return options;
}

class GameLaunches : public ::testing::Test {
protected:
    testsupport::Launches launches{GameLaunch()};

    // Starts (or restarts after `away`) and runs a few frames, so the clock
    // has run every task's first tick.
    engine::World& Launch() { return Settled(launches.Start()); }
    engine::World& Relaunch(engine::TimeSpan away) { return Settled(launches.Relaunch(away)); }
    engine::World& Settled(engine::World& world) {
        world.StepFrames(3);
        return world;
    }
    engine::World& world() { return launches.world(); }

    static game::CurrentUser& user() { return *game::CurrentUser::main(); }
    static game::LifeSystemTask& life() { return user().lifeSystem; }
    static engine::DateTime Now() { return game::TrueTime::Now(); }

    // The "time" attribute of a task's element in the stored profile text.
    static std::optional<std::string> StoredAttribute(const char* element, const char* attribute = "time") {
        if (!engine::PlayerPrefs::HasKey(game::UserUtils::kProfileKey)) return std::nullopt;
        pugi::xml_document document;
        if (!document.load_string(engine::PlayerPrefs::GetString(game::UserUtils::kProfileKey).c_str()))
            return std::nullopt;
        const pugi::xml_attribute found = document.child("user").child(element).attribute(attribute);
        if (!found) return std::nullopt;
        return std::string(found.value());
    }
    static std::optional<std::string> TicksText(const std::optional<engine::DateTime>& time) {
        if (!time) return std::nullopt;
        return std::to_string(time->Ticks());
    }

    // The energy notice as it stands on the device now, if one is scheduled.
    static std::optional<engine::ScheduledNotice> EnergyNotice() {
        const int id = game::TextNoticeId(game::LifeSystemTask::kFullNoticeBody);
        const auto* device = engine::World::Current().FindService<engine::NotificationService>();
        if (device == nullptr) return std::nullopt;
        for (const auto& n : device->Scheduled())
            if (n.id == id) return n;
        return std::nullopt;
    }
    // Lets the notification manager get ready (it does 3 s after start) and
    // run the calls it kept.
    void NoticesReady() { world().StepFrames(3 * 60 + 5); }
};

}  // namespace launches_test
