#pragma once
// A World with the reward dialogs (see RewardDialogFixture.h) in which an
// after-fight offer is opened from its layout file under a canvas, as the
// battle HUD shows it; and the same on a store in a data folder, read back as
// a kill at this moment would leave it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/rewards/PopupShowCardHero.h"
#include "support/TempDir.h"
#include "tests/game/shop/RewardDialogFixture.h"

namespace afterfight_test {

class Offers : public reward_test::RewardDialogs {
protected:
    // The offer's layout under a canvas of its own ("Host"), activated as the battle does.
    engine::GameObject& OpenOffer(const std::string& layoutPath, int level) {
        game::GameState::SetLevelSelected(level);
        game::GameState::SetMapSelected(2);
        game::GameManager::I().gameMode = game::GameMode::VERSUS;
        auto layout = world.Service<engine::Resources>().Load<engine::Template>(layoutPath);
        EXPECT_TRUE(layout) << layoutPath;
        engine::GameObject& host = world.CreateObject("Host");
        host.AddComponent<engine::Canvas>();
        engine::GameObject& made = world.Instantiate(*layout);
        made.SetParent(&host, false);
        EXPECT_FALSE(made.activeSelf()) << "the battle activates it";
        made.SetActive(true);
        world.Step();
        return made;
    }
    game::PopupShowCardHero* Reveal() {
        auto* reveal = dynamic_cast<game::PopupShowCardHero*>(dialogs().Instance(game::DialogIndex::PopupShowCardHero));
        return reveal != nullptr && reveal->isShow ? reveal : nullptr;
    }
    // Steps until the reveal's card has opened, then taps it closed.
    void CloseReveal() {
        game::PopupShowCardHero* reveal = Reveal();
        ASSERT_NE(reveal, nullptr);
        for (int i = 0; i < 600 && !reveal->isReadyClose; ++i) world.Step();
        ASSERT_TRUE(Click("DialogManager/PopupShowCardHero/Content/BtnClose"));
        world.StepFrames(2);
        ASSERT_EQ(Reveal(), nullptr);
    }
    void PressBack() {
        auto& controls = world.Service<engine::TouchControls>();
        controls.PressButton(engine::TouchControls::kBackButton);
        world.Step();
        controls.ReleaseButton(engine::TouchControls::kBackButton);
    }
    int AllFragments() {
        int sum = 0;
        for (int hero = 0; hero < game::kHeroCount; ++hero) sum += data().GetFragment(hero);
        return sum;
    }
};

class OffersOnDisk : public Offers {
protected:
    testsupport::TempDir dir{"brawl-afterfight-kill"};
    std::filesystem::path live = dir / "live.db";
    void SetUp() override {
        engine::InstallPreferences(world, engine::PreferenceStore::OpenFile(live));
        Offers::SetUp();
    }
    // What the next launch reads after a kill now: the store's files as last
    // committed, opened by a fresh World.
    int AfterKill(const std::function<int()>& read) {
        const std::filesystem::path copy = dir / "killed.db";
        for (const char* suffix : {"", "-wal"}) {
            std::filesystem::path from = live, to = copy;
            from += suffix;
            to += suffix;
            std::filesystem::remove(to);
            if (std::filesystem::exists(from)) std::filesystem::copy_file(from, to);
        }
        engine::World next;
        engine::InstallPreferences(next, engine::PreferenceStore::OpenFile(copy));
        game::ConfigDataManager::I().Init(nullptr);
        game::DataManager::I().Init(nullptr);
        return read();
    }
};

}  // namespace afterfight_test
