/*
 * Runs the versus and training setup screen as a small turn sequence: player one confirms, then
 * player two, then a stage is picked and the fight can start. Two flags hold the step. p1Choose is
 * true while player one is still choosing, whereas p2Choose is true once player two has confirmed,
 * so the steps are true/false, false/false and false/true. The button handlers move between them
 * and keep labels, button looks, sliding panels and the start button in line with the flags.
 */
#include "game/modes/VersusView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/heroes/CharacterItem.h"
#include "game/ui/DialogManager.h"
#include "game/ui/GlobalGUI.h"
#include "game/ui/LoadUIView.h"
#include "game/ui/ViewManager.h"

namespace game {

void VersusView::Awake() {
    OlderModeView::Awake();
    BindStand(player, "Body/P1");
    BindStand(opponent, "Body/P2");
    engine::Bind(*this, fighterListContent, "Body/Middle/Heroes/List");
    engine::Bind(*this, heroPanel, "Body/Middle/Heroes");
    engine::Bind(*this, backgroundPanel, "Body/Middle/Stages");
    engine::Bind(*this, txtStage, "Body/Middle/Stages/StageName");
    engine::Bind(*this, txtTitle, "Top/Title");
    engine::Bind(*this, btnShop, "Top/Balances/BtnShop");
    engine::Bind(*this, btnP1, "Body/P1/BtnChoose");
    engine::Bind(*this, txtP1, "Body/P1/BtnChoose/Label");
    engine::Bind(*this, btnP2, "Body/P2/BtnChoose");
    engine::Bind(*this, txtP2, "Body/P2/BtnChoose/Label");
    engine::Bind(*this, btnDifficult, "Bottom/BtnDifficult");
    engine::Bind(*this, txtDifficult, "Bottom/BtnDifficult/Label");
    engine::Bind(*this, txtReward, "Bottom/Reward/Value");
    engine::Bind(*this, btnStage, "Bottom/BtnStage");
    engine::Bind(*this, btnStart, "Bottom/BtnStart");
    backgroundMarks.clear();
    if (engine::GameObject* list = engine::FindRelative(gameObject(), "Body/Middle/Stages/List")) {
        int index = 0;
        for (engine::GameObject* stage : list->children()) {
            // A stage without a mark still adds a null entry, so position i in backgroundMarks
            // stays the stage number that its button passes to OnSelectBackground.
            backgroundMarks.push_back(engine::FindRelative(*stage, "Mark"));
            // The index is captured by value; each button keeps its own number while the loop
            // counts on.
            if (auto* b = stage->GetComponent<engine::Button>()) b->onClick.AddListener([this, index] { OnSelectBackground(index); });
            ++index;
        }
    }
    if (btnP1 != nullptr) btnP1->onClick.AddListener([this] { OnP1ChooseDone(); });
    if (btnP2 != nullptr) btnP2->onClick.AddListener([this] { OnP2ChooseDone(); });
    if (btnStart != nullptr) btnStart->onClick.AddListener([this] { StartGame(); });
    if (btnStage != nullptr) btnStage->onClick.AddListener([this] { OnChangeStage(); });
    if (btnDifficult != nullptr) btnDifficult->onClick.AddListener([this] { OnChangeDifficult(); });
    // The shop button of this screen does nothing.
}

void VersusView::Setup(std::shared_ptr<ViewParams> params) {
    View::Setup(std::move(params));
    RefreshBalances();
    BuildHeroList(nullptr);  // the cells only show the roster here: no press, no highlight
    ShowHeroCells();
    for (CharacterItem* cell : fighterList)
        if (cell->btnSelect != nullptr) cell->btnSelect->SetInteractable(false);
    if (objDifficulties != nullptr) objDifficulties->SetActive(false);
    StartButton(false);
}

void VersusView::WalkedIn() {
    OlderModeView::WalkedIn();
    GameManager& game = GameManager::I();
    // Each visit starts on stage 0. The map in GameManager and currentMap are set together here
    // and in OnSelectBackground and should stay equal.
    game.map = currentMap = 0;
    if (txtStage != nullptr) txtStage->text = StageName(0);
    p1Choose = true;
    p2Choose = false;
    if (txtP1 != nullptr) txtP1->text = kSelect;
    if (txtP2 != nullptr) txtP2->text = kWaiting;
    SetLooks(1, 0);
    OnChooseFighter(LastHeroChoose());
    ShowOpponent(opponent, game.npc);
    if (GlobalGUI::Exists()) GlobalGUI::I().loadUIView().EndLoadView(nullptr);
    currentDifficult = game.gameDifficult;
    if (txtDifficult != nullptr) txtDifficult->text = DifficultName(currentDifficult);
    ShowReward();
    if (txtTitle != nullptr) txtTitle->text = game.gameMode == GameMode::TRANING ? "TRANING MODE" : "VERSUS MODE";
    MarkBackground();
    // The opening position of the panels: the heroes slide in and the stages slide out until
    // player two has confirmed.
    PlayPanel(heroPanel, "movein_selecthero", heroPanelClip);
    PlayPanel(backgroundPanel, "selectmap_out", backgroundPanelClip);
}

// Look 1 marks the side whose turn it is and look 0 the other: (1, 0) for player one, (0, 1) for
// player two, (0, 0) once both have confirmed.
void VersusView::SetLooks(int p1, int p2) {
    for (auto [button, look] : {std::pair{btnP1, p1}, std::pair{btnP2, p2}})
        if (button != nullptr)
            if (auto* image = button->gameObject().GetComponent<engine::Image>())
                image->look = spriteButtonSelect[static_cast<std::size_t>(look)];
}

// Changes only the appearance. A grey button can still be pressed, and the p2Choose test in
// StartGame is what holds the fight back.
void VersusView::StartButton(bool ready) {
    startClip = ready ? "animation" : "";
    if (btnStart != nullptr)
        if (auto* image = btnStart->gameObject().GetComponent<engine::Image>()) image->grey = !ready;
}

// Returns to the first step and drops player two's confirmation too. The selected stage is kept,
// and the callers play the sound because it differs between a click and a back press.
void VersusView::BackToP1() {
    p1Choose = true;
    p2Choose = false;
    if (txtP1 != nullptr) txtP1->text = kSelect;
    if (txtP2 != nullptr) txtP2->text = kWaiting;
    StartButton(false);
    PlayPanel(heroPanel, "movein_selecthero", heroPanelClip);
    PlayPanel(backgroundPanel, "selectmap_out", backgroundPanelClip);
    SetLooks(1, 0);
}

void VersusView::P2Confirmed() {
    p2Choose = true;
    if (txtP2 != nullptr) txtP2->text = kCancel;
    SetLooks(0, 0);
    StartButton(true);
    PlayPanel(backgroundPanel, "selectmap", backgroundPanelClip);
    PlayPanel(heroPanel, "moveout_selecthero", heroPanelClip);
}

void VersusView::OnP1ChooseDone() {
    if (p1Choose) {
        p1Choose = false;
        if (txtP1 != nullptr) txtP1->text = kCancel;
        if (txtP2 != nullptr) txtP2->text = kSelect;
        SetLooks(0, 1);
        // Training skips player two's turn. The call has to come after the lines above, since it
        // replaces the "select" label and the (0, 1) looks they have just set.
        if (GameManager::I().gameMode == GameMode::TRANING) P2Confirmed();
    } else {
        // A second press by player one cancels the choice, even when player two had already
        // confirmed.
        BackToP1();
    }
    Sound(MenuSoundIndex::CLICK);
}

void VersusView::OnP2ChooseDone() {
    // Player two's turn comes only once player one has confirmed.
    if (p1Choose) return;
    if (txtP1 != nullptr) txtP1->text = kCancel;
    if (!p2Choose) {
        P2Confirmed();
    } else {
        // Cancelling takes back only player two's confirmation; player one stays confirmed and the
        // stage list gives way to the heroes again.
        p2Choose = false;
        if (txtP2 != nullptr) txtP2->text = kSelect;
        SetLooks(0, 1);
        StartButton(false);
        PlayPanel(heroPanel, "movein_selecthero", heroPanelClip);
        PlayPanel(backgroundPanel, "selectmap_out", backgroundPanelClip);
    }
    Sound(MenuSoundIndex::CLICK);
}

void VersusView::MarkBackground() {
    for (std::size_t i = 0; i < backgroundMarks.size(); ++i)
        if (backgroundMarks[i] != nullptr) backgroundMarks[i]->SetActive(static_cast<int>(i) == currentMap);
}

void VersusView::OnSelectBackground(int index) {
    const ConfigBattleMap* maps = ConfigDataManager::configBattleMap();
    // The layout may hold more stage buttons than the table has maps. With 5 records index 5 is
    // refused and the old stage stays; without a table the count is 0 and every index is refused.
    const int count = maps != nullptr ? static_cast<int>(maps->records.size()) : 0;
    if (index < 0 || index >= count) {
        engine::LogWarning("[Modes] no battle map " + std::to_string(index) + " (the table has " + std::to_string(count) +
                           "); the stage stays " + std::to_string(currentMap));
        return;
    }
    GameManager::I().map = currentMap = index;
    MarkBackground();
    if (txtStage != nullptr) txtStage->text = StageName(currentMap);
    Sound(MenuSoundIndex::CLICK);
}

void VersusView::OnChangeStage() {
    ChangeStage(currentMap, txtStage);
    // The marks are drawn from currentMap, so they are refreshed after the stage change.
    MarkBackground();
}

void VersusView::StartGame() {
    if (!p2Choose) return;
    Sound(MenuSoundIndex::CLICK);
    LaunchFight("versus", true);
}

void VersusView::OnBack() {
    // Back undoes one layer per press: first the open difficulty panel, then the confirmed
    // choices, then the screen itself.
    if (DifficultiesOpen()) {
        objDifficulties->SetActive(false);
        return;
    }
    // From the ready state this goes straight to player one's turn and does not stop at player
    // two's.
    if (!p1Choose) {
        Sound(MenuSoundIndex::BACK);
        BackToP1();
        return;
    }
    Sound(MenuSoundIndex::BACK);
    SwitchBehindCurtain(ViewIndex::MenuView);
}

}  // namespace game
