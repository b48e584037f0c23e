#pragma once
// A World with the screens, the loaded design tables and data store, the
// dialog manager, and the advert manager over a scripted advert service:
// enough to show the reward dialogs from their layout files and play them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/AdService.h"
#include "engine/platform/ScriptedAdService.h"
#include "engine/resources/Resources.h"
#include "engine/text/Localization.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/flow/GameLayoutTypes.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/DialogManager.h"

namespace reward_test {

class RewardDialogs : public ::testing::Test {
protected:
    engine::World world;
    engine::ScriptedAdService* ads = nullptr;
    // Earn events sent, as "itemsID value location".
    std::vector<std::string> earned;

    void SetUp() override {
        world.Service<engine::TouchControls>();
        world.Service<engine::UiSystem>();
        if (auto text = world.Service<engine::Resources>().Load<engine::TextAsset>("Localization")) {
            world.Service<engine::Localization>().Load(text->text);
            world.Service<engine::Localization>().SetLanguage("English");
        }
        game::RegisterGameLayoutTypes(world);
        ads = &static_cast<engine::ScriptedAdService&>(
            world.SetService<engine::AdService>(std::make_unique<engine::ScriptedAdService>(world)));
        ads->videoAvailable = true;
        game::ConfigDataManager::I().Init(nullptr);
        game::DataManager::I().Init(nullptr);
        auto& analytics = game::AnalyticsManager::instance();
        analytics.IsInit = true;
        analytics.sink = [this](const std::string& name, const game::AnalyticsManager::Parameters& p) {
            if (name == "earn_virtual_currency") earned.push_back(p.at(1).second + " " + p.at(2).second + " " + p.at(3).second);
        };
        world.CreateObject("DialogManager").AddComponent<game::DialogManager>();
        (void)game::AdsManager::I();
        world.Step();
    }
    game::DataManager& data() { return game::DataManager::I(); }
    game::DialogManager& dialogs() { return game::DialogManager::I(); }
    void Seconds(float s) { world.StepFrames(static_cast<int>(s * 60.0f + 0.5f)); }
    // The rewarded video on screen ends now with that outcome; its answer comes with the focus.
    void EndVideo(engine::AdOutcome outcome) {
        ASSERT_TRUE(ads->EndWith(outcome));
        world.StepFrames(3);
    }
    bool Click(const std::string& path) { return world.Service<engine::UiSystem>().ClickPath(path); }
};

}  // namespace reward_test
