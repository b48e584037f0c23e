#pragma once
// The reward dialogs' World with the view manager, the game clock and a
// profile: enough for the daily-gift calendar and the gifts dialog to run
// their day, their timers and their videos from their layout files.
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/input/TouchControls.h"
#include "game/core/CurrentUser.h"
#include "game/core/DataManager.h"
#include "game/core/TrueTime.h"
#include "game/ui/ViewManager.h"
#include "tests/game/shop/RewardDialogFixture.h"

namespace gifts_test {

class Gifts : public reward_test::RewardDialogs {
protected:
    void SetUp() override {
        RewardDialogs::SetUp();
        world.CreateObject("ViewManager").AddComponent<game::ViewManager>();
        game::TrueTime::Install(world);
        game::CurrentUser::SetMain(game::CurrentUser::New());
        world.Step();
    }
    game::ViewManager& views() { return game::ViewManager::I(); }
    // The earn events of one location, as "itemsID value".
    std::vector<std::string> EarnedAt(const std::string& location) {
        std::vector<std::string> out;
        for (const std::string& e : earned)
            if (e.ends_with(" " + location)) out.push_back(e.substr(0, e.rfind(' ')));
        return out;
    }
    game::BaseDialog* Top() {
        game::BaseDialog* top = dialogs().currentDialog();
        return top != nullptr && top->isShow ? top : nullptr;
    }
    std::string TopName() {
        const game::BaseDialog* top = Top();
        return top != nullptr ? game::DialogIndexName(top->dialogID) : "";
    }
    void CloseAllDialogs() {
        for (int i = 0; i < 10 && Top() != nullptr; ++i) {
            dialogs().Hide();
            world.Step();
        }
    }
    void PressBack() {
        world.Service<engine::TouchControls>().PressButton(engine::TouchControls::kBackButton);
        world.Step();
        world.Service<engine::TouchControls>().ReleaseButton(engine::TouchControls::kBackButton);
        world.Step();
    }
};

}  // namespace gifts_test
