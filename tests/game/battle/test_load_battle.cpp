// The battle loading curtain: it fades in, loads the battle behind itself with
// the percent done, stays up over the new battle and fades out when told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/text/Localization.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/InGameManager.h"
#include "game/battle/LoadBattle.h"
#include "game/core/GameTypes.h"
#include "game/ui/GlobalGUI.h"

using game::LoadBattle;

namespace {

// Each test gets a fresh world with a menu scene active, a battle scene registered and a
// GlobalGUI. The curtain pointer is borrowed from that GlobalGUI, so tests must not delete it.
class BattleCurtain : public ::testing::Test {
protected:
    engine::World world;
    LoadBattle* curtain = nullptr;

    void SetUp() override {
        auto& text = world.Service<engine::Localization>();
        text.Load("key,English,TBN\nOther.Loading,Loading,Cargando\n");
        text.SetLanguage("English");
        world.scenes().Register(game::SceneIndex::MainScene, "MainScene",
                                [](engine::World& w) { w.CreateObject("Menu"); });
        world.scenes().Register(game::SceneIndex::Battle, "Battle", [](engine::World& w) { w.CreateObject("Arena"); });
        // Spreading the load over frames gives the first test intermediate percentages to sample.
        // It wants more than three samples, and its loop gives up after 30 frames.
        world.scenes().framesToLoad = 10;
        world.scenes().LoadScene(game::SceneIndex::MainScene);
        world.CreateObject("GlobalGUI").AddComponent<game::GlobalGUI>();
        curtain = &game::GlobalGUI::I().loadBattle();
        world.Step();
    }
    int ActiveScene() { return world.scenes().ActiveScene().buildIndex; }
};

}  // namespace

TEST_F(BattleCurtain, TheCallbackRunsOnceTheCurtainIsOpaqueThenTheBattleLoadsBehindIt) {
    int calls = 0;
    // Starts outside the alpha range, so a callback that never ran cannot be mistaken for one that
    // saw a clear or an opaque curtain.
    float alphaAtCallback = -1;
    curtain->EnterBattle([&] {
        ++calls;
        alphaAtCallback = curtain->canv->alpha;
    });
    EXPECT_TRUE(curtain->gameObject().activeInHierarchy());
    EXPECT_TRUE(curtain->obj->activeSelf());
    EXPECT_EQ(curtain->textLoading->text, "Loading...");
    world.StepFrames(15);  // 0.25 s: still fading in
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(curtain->IsLoading());
    EXPECT_EQ(ActiveScene(), game::SceneIndex::MainScene);
    // At 60 frames a second, 15 + 5 frames is about 0.33 s. The fade must therefore end after 0.25
    // s but no later than 0.33 s.
    world.StepFrames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(alphaAtCallback, 1.0f);
    EXPECT_FLOAT_EQ(curtain->imgLoading->color.a, 1.0f);
    EXPECT_TRUE(curtain->IsLoading());

    std::vector<int> shown;
    // The bound of 30 keeps a load that never ends from hanging the test; the check after the loop
    // then fails instead.
    for (int i = 0; i < 30 && curtain->IsLoading(); ++i) {
        world.Step();
        shown.push_back(curtain->Percent());
        EXPECT_LE(curtain->Percent(), 100);
        EXPECT_EQ(curtain->progressTx->text, std::to_string(curtain->Percent()) + "%");
    }
    EXPECT_FALSE(curtain->IsLoading());
    EXPECT_EQ(curtain->Percent(), 100);
    EXPECT_FLOAT_EQ(curtain->imgProgress->fillAmount, 1.0f);
    // Sorted order allows the percent to repeat from one frame to the next but not to fall back.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_GT(shown.size(), 3u);  // the progress is seen rising
    // Loading is reported as done before the scene is checked, so one more frame is given for the
    // switch to take effect.
    world.Step();
    EXPECT_EQ(ActiveScene(), game::SceneIndex::Battle);
    // The curtain stays up over the new battle until the battle lowers it.
    world.StepFrames(30);
    EXPECT_TRUE(curtain->gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(curtain->canv->alpha, 1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(BattleCurtain, HidingFadesOutInRealTimeThenDeactivates) {
    curtain->EnterBattle(nullptr);
    world.StepFrames(60);
    // At scale 0 a fade driven by game time would stay at alpha 1, so both checks below rely on
    // real time passing.
    world.SetTimeScale(0);  // the curtain does not depend on the game running
    curtain->HideLoadBattle();
    world.StepFrames(10);
    EXPECT_TRUE(curtain->gameObject().activeInHierarchy());
    EXPECT_LT(curtain->canv->alpha, 1.0f);
    world.StepFrames(10);
    EXPECT_FALSE(curtain->gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(curtain->canv->alpha, 0.0f);
}

TEST_F(BattleCurtain, ASecondEnterWhileRaisedIsIgnored) {
    int calls = 0;
    curtain->EnterBattle([&] { ++calls; });
    world.StepFrames(5);
    // Adding 10 tells the outcomes apart: 1 means the first callback alone ran, 10 that the second
    // replaced it, 11 that both ran.
    curtain->EnterBattle([&] { calls += 10; });
    world.StepFrames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(BattleCurtain, ALanguageChangeWhileUpUpdatesTheCaption) {
    curtain->EnterBattle(nullptr);
    world.StepFrames(3);
    world.Service<engine::Localization>().SetLanguage("TBN");
    // No frame is stepped after the language change, so the caption has to be rewritten during
    // SetLanguage itself.
    EXPECT_EQ(curtain->textLoading->text, "Cargando...");
}

TEST_F(BattleCurtain, TheBattlesPreFightLowersTheCurtain) {
    curtain->EnterBattle(nullptr);
    world.StepFrames(40);
    ASSERT_EQ(ActiveScene(), game::SceneIndex::Battle);
    // The manager is added by hand because the battle scene registered in SetUp creates nothing
    // but an Arena object.
    auto& battle = world.CreateObject("InGameManager").AddComponent<game::InGameManager>();
    world.StepFrames(30);
    EXPECT_TRUE(curtain->gameObject().activeInHierarchy());
    battle.hideLoading = true;  // the pre-fight wait is over
    world.StepFrames(25);
    EXPECT_FALSE(curtain->gameObject().activeInHierarchy());
}
