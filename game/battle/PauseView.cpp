/*
 * Opens and wires the pause screen, and carries out its resume and exit buttons. Open only asks
 * the view manager to switch; PreWalkIn is what stops the fight, by telling the battle and setting
 * the time scale to 0. Resume and exit set leaving_ and pass their real work to AfterInterstitial,
 * so time runs again only when that action does.
 */
#include "game/battle/PauseView.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "game/battle/InGameManager.h"
#include "game/battle/TutorialScene.h"
#include "game/core/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameTypes.h"
#include "game/services/AdsManager.h"
#include "game/ui/GlobalGUI.h"
#include "game/ui/LoadMainMenu.h"
#include "game/ui/ViewManager.h"

namespace game {

namespace {

// The interstitial when its gate allows, else the action at once.
void AfterInterstitial(std::function<void()> action) {
    // With no ads manager the action runs in the same call, so resume and exit do not depend on
    // adverts being present.
    if (AdsManager::Exists()) {
        AdsManager::I().ShowInterstitial(std::move(action));
    } else {
        action();
    }
}

}  // namespace

bool PauseView::Open() {
    if (TutorialScene::isTutorial() || !InGameManager::Exists() || !ViewManager::Exists()) return false;
    if (InGameManager::I().result()) {
        engine::LogInfo("[Battle] the match is decided; no pause");
        return false;
    }
    // A second request while the screen is up is refused, so the caller gets false instead of a
    // repeated switch.
    if (ViewManager::I().CurrentView() == ViewIndex::PauseView) return false;
    ViewManager::I().SwitchView(ViewIndex::PauseView);
    return true;
}

void PauseView::Awake() {
    View::Awake();
    const auto wire = [this](const char* path, void (PauseView::*action)()) {
        engine::Button* button = nullptr;
        if (engine::Bind(*this, button, path))
            button->onClick.AddListener([this, action] {
                if (AudioManager::Exists()) AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
                (this->*action)();
            });
    };
    wire("Content/BtnResume", &PauseView::OnResume);
    wire("Content/BtnHelp", &PauseView::OnHelp);
    wire("Content/BtnExit", &PauseView::OnExit);
}

bool PauseView::PreWalkIn() {
    // The same view object can be shown again; a flag left over from the last resume would make
    // all three buttons do nothing.
    leaving_ = false;
    if (InGameManager::Exists()) InGameManager::I().OnPause();
    engine::World::Current().SetTimeScale(0);
    return View::PreWalkIn();
}

void PauseView::OnResume() {
    if (leaving_) return;
    leaving_ = true;
    // The action captures nothing and looks the managers up when it runs, so it does not need this
    // view to be alive by then.
    AfterInterstitial([] {
        engine::World::Current().SetTimeScale(1);
        if (InGameManager::Exists()) InGameManager::I().OnResume();
        if (ViewManager::Exists()) ViewManager::I().BackEmptyWithView(ViewIndex::EmptyView);
    });
}

void PauseView::OnHelp() {
    if (leaving_) return;
    ViewManager::I().SwitchView(ViewIndex::HelpView);
}

void PauseView::OnExit() {
    if (leaving_) return;
    leaving_ = true;
    AfterInterstitial([] {
        // Time is restored before the mode is looked at, so the branches below all start with the
        // clock running.
        engine::World::Current().SetTimeScale(1);
        GameManager& game = GameManager::I();
        if (TutorialScene::isTutorial()) {
            game.ClearToMenu(ViewIndex::MenuView, nullptr);
            if (InGameManager::Exists()) InGameManager::I().ChangeScene();
        } else if (game.gameMode == GameMode::TOURNAMENT) {
            DataManager::I().OnLoseTournament();
            game.ClearToMenu(ViewIndex::TournamentView, std::make_shared<TournamentViewParams>(false));
            if (InGameManager::Exists()) InGameManager::I().ChangeScene();
        } else if (game.gameMode == GameMode::VERSUS) {
            game.ClearToMenu();
            // The scene load is handed to the view switch as its callback. It goes through the
            // loading screen when GlobalGUI exists and straight to the scene list otherwise.
            ViewManager::I().BackEmptyWithView(ViewIndex::EmptyView, nullptr, [] {
                if (GlobalGUI::Exists()) {
                    GlobalGUI::I().loadMainMenu().ShowBackground(SceneIndex::MainScene);
                } else {
                    engine::World::Current().scenes().LoadScene(SceneIndex::MainScene);
                }
            });
        }
    });
}

}  // namespace game
