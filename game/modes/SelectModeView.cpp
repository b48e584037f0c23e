/*
 * Lets the player set the difficulty and enter the story campaign. Setup copies the stored
 * difficulty into the view, the button handlers change the view's own mode and difficulty, and
 * ShowMode redraws the labels and markers from them. A new difficulty is saved at once, while the
 * mode reaches GameManager only in OnGo, which then switches to the chapter view.
 */
#include "game/modes/SelectModeView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ConfigGameMode.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/ThisPlatform.h"
#include "game/ui/GlobalGUI.h"
#include "game/ui/LoadUIView.h"
#include "game/ui/TutorialView1.h"
#include "game/ui/ViewManager.h"

namespace game {

void SelectModeView::Awake() {
    OlderModeView::Awake();
    engine::Bind(*this, LBL_MODE_NAME, "Content/Info/ModeName");
    engine::Bind(*this, LBL_RULE, "Content/Info/Rule");
    engine::Bind(*this, content, "Content");
    engine::Bind(*this, btnDifficult, "Bottom/BtnDifficult");
    engine::Bind(*this, txtDifficult, "Bottom/BtnDifficult/Label");
    engine::Bind(*this, btnGo, "Bottom/BtnGo");
    // The order has to follow the GameMode values: the loop index is passed to OnSelectMode as the
    // mode and compared with currentGameMode in ShowMode.
    const char* names[4] = {"BtnArcade", "BtnVersus", "BtnSurvival", "BtnTraining"};
    for (int i = 0; i < 4; ++i) {
        const std::string path = std::string("Content/Modes/") + names[i];
        engine::Bind(*this, btnModes[static_cast<std::size_t>(i)], path);
        engine::Bind(*this, imgActives[static_cast<std::size_t>(i)], path + "/Active");
        if (engine::Button* b = btnModes[static_cast<std::size_t>(i)]) b->onClick.AddListener([this, i] { OnSelectMode(i); });
    }
    if (btnDifficult != nullptr) btnDifficult->onClick.AddListener([this] { OnDifficultChange(); });
    if (btnGo != nullptr) btnGo->onClick.AddListener([this] { OnGo(); });
    tutorialView = TutorialView1::Find(gameObject(), "Tutorial");
}

void SelectModeView::Setup(std::shared_ptr<ViewParams> params) {
    View::Setup(std::move(params));
    if (content != nullptr) {
        // Both scales are written explicitly, so the content has a defined size on every visit.
        const float scale = ThisPlatform::IsTablet() ? 0.8f : 1.0f;
        content->transform().localScale = {scale, scale, 1};
    }
    // Must come before ShowMode, which looks up the record by mode and difficulty together.
    currentDifficult = GameManager::I().gameDifficult;
    ShowMode();
}

void SelectModeView::WalkedIn() {
    OlderModeView::WalkedIn();
    if (AudioManager::Exists()) AudioManager::I().PlayMusic(MusicIndex::MENU);
    if (GlobalGUI::Exists()) GlobalGUI::I().loadUIView().EndLoadView(nullptr);
    TutorialView1::Show(tutorialView);
}

// A missing record leaves the name and rule empty instead of showing the previous mode's text. At
// most one marker is active, the one whose index equals the current mode.
void SelectModeView::ShowMode() {
    const ConfigGameModeRecord* record = ModeRecord(currentGameMode, currentDifficult);
    if (LBL_MODE_NAME != nullptr) LBL_MODE_NAME->text = record != nullptr ? record->name + " MODE" : std::string();
    if (LBL_RULE != nullptr) LBL_RULE->text = record != nullptr ? record->rule : std::string();
    if (txtDifficult != nullptr) txtDifficult->text = DifficultName(currentDifficult);
    for (int i = 0; i < 4; ++i) {
        if (engine::Button* b = btnModes[static_cast<std::size_t>(i)])
            if (auto* image = b->gameObject().GetComponent<engine::Image>()) image->color = engine::Color::White();
        if (engine::GameObject* marker = imgActives[static_cast<std::size_t>(i)])
            marker->SetActive(i == static_cast<int>(currentGameMode));
    }
}

void SelectModeView::OnSelectMode(int mode) {
    Sound(MenuSoundIndex::CHOOSE);
    // Returns before currentGameMode is touched, so after a refused press GO still starts the mode
    // that was marked.
    if (mode != static_cast<int>(GameMode::VERSUS)) {
        ShowMessage(kComingSoon);
        return;
    }
    currentGameMode = GameMode::VERSUS;
    ShowMode();
    TutorialView1::Advance(tutorialView);
}

void SelectModeView::OnDifficultChange() {
    Sound(MenuSoundIndex::CHOOSE);
    // Steps through the four values and wraps: 0, 1, 2, 3, then 0 again. The enum has to stay
    // contiguous from 0 for the cast to be valid.
    currentDifficult = static_cast<GameDifficult>((static_cast<int>(currentDifficult) + 1) % 4);
    GameManager::I().gameDifficult = currentDifficult;
    DataManager::I().SaveGameData();
    ShowMode();
}

void SelectModeView::OnGo() {
    Sound(MenuSoundIndex::CLICK);
    // Mode and difficulty are stored before the switch, so the next view already finds them in
    // GameManager.
    GameManager::I().gameMode = currentGameMode;
    GameManager::I().gameDifficult = currentDifficult;
    TutorialView1::Advance(tutorialView);
    if (currentGameMode == GameMode::VERSUS) SwitchBehindCurtain(ViewIndex::SelectMapView);
}

void SelectModeView::OnBack() {
    Sound(MenuSoundIndex::BACK);
    if (!GlobalGUI::Exists()) {
        ViewManager::I().BackEmptyWithView(ViewIndex::MenuView);
        return;
    }
    // With the global GUI present, the switch is handed to the loading curtain as a callback;
    // without it the view changes directly. The callback captures nothing, so it does not depend
    // on this view still existing.
    GlobalGUI::I().loadUIView().StartoadView([] { ViewManager::I().BackEmptyWithView(ViewIndex::MenuView); });
}

}  // namespace game
