/*
 * Prepares a story fight: the player picks a hero and a difficulty for the selected level, sees
 * the opponent and starts. Setup builds the hero list and closes the difficulty panel; WalkedIn
 * then makes sure a level is selected and derives the starting difficulty, hero, opponent and
 * title from stored state. Unlock checks go to the saved data at the moment of a press, not to
 * what is drawn. A block object stops input while the tutorial waits for the list to settle.
 */
#include "game/modes/StoryModeView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/RectTransform.h"
#include "engine/text/UnicodeCase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/HeroDataRecord.h"
#include "game/ui/DialogManager.h"
#include "game/ui/GlobalGUI.h"
#include "game/ui/LoadUIView.h"
#include "game/ui/TutorialView1.h"
#include "game/ui/ViewManager.h"

namespace game {
// Depends on the selected level, so the selection must be set before this is asked. WalkedIn, the
// panel's tint and OnSelectDifficult share this test, which keeps them in agreement.
bool StoryModeView::DifficultUnlocked(int d) {
    return DataManager::I().OnGetUnlockLevel(GameState::LevelSelected(), d, 1) != 0;
}

void StoryModeView::Awake() {
    OlderModeView::Awake();
    BindStand(player, "Body/Player");
    BindStand(opponent, "Body/Opponent");
    // An alias for the image inside the player's stand, so BindStand has to run first.
    imgRank = player.rank;
    engine::Bind(*this, fighterListContent, "Body/Heroes/List");
    engine::Bind(*this, heroPanel, "Body/Heroes");
    engine::Bind(*this, txtLevel, "Top/Title");
    engine::Bind(*this, btnMode, "Bottom/BtnMode");
    engine::Bind(*this, txtMode, "Bottom/BtnMode/Label");
    engine::Bind(*this, objArrow, "Bottom/BtnMode/Arrow");
    engine::Bind(*this, btnStart, "Bottom/BtnStart");
    objBlock = engine::FindRelative(gameObject(), "Block");
    if (btnMode != nullptr) btnMode->onClick.AddListener([this] { OnChangeDifficult(); });
    if (btnStart != nullptr) btnStart->onClick.AddListener([this] { StartGame(); });
    tutorialView = TutorialView1::Find(gameObject(), "Tutorial");
    if (imgRank != nullptr)
        if (const HeroDataRecord* hero = ConfigDataManager::Hero(GameManager::I().player()))
            imgRank->look = GameManager::spriteRanks(hero->getRank());
}

void StoryModeView::Setup(std::shared_ptr<ViewParams> params) {
    View::Setup(std::move(params));
    BuildHeroList([this](int hero) { OnCell(hero); });
    // The closed state is set directly, because going through OnChangeDifficult would play its
    // sound and the panel animation.
    isShowSelectDif = false;
    if (objDifficulties != nullptr) objDifficulties->SetActive(false);
    if (heroPanel != nullptr) heroPanel->transform().localScale = {1, 1, 1};
    if (heroPanel != nullptr) heroPanel->SetActive(true);
    if (objBlock != nullptr) objBlock->SetActive(false);
    // Comes after BuildHeroList, since it refreshes and reorders the cells made there.
    CheckUnlockData();
}

void StoryModeView::CheckUnlockData() {
    ShowHeroCells();
    SortUnlockedFirst();
}

// A cell's press asks the record, not the cell's look: a hero unlocked since
// the list was drawn fights; a locked one offers the hero screen.
void StoryModeView::OnCell(int index) {
    Sound(MenuSoundIndex::CHOOSE);
    const HeroDataRecord* hero = ConfigDataManager::Hero(index);
    if (hero == nullptr) return;
    if (hero->getUnlocked()) {
        OnChooseFighter(index);
        // The tutorial moves on only when a usable hero was chosen; a locked one leaves it at the
        // same step.
        TutorialView1::Advance(tutorialView);
        return;
    }
    OfferHeroScreen(engine::ToUpper(hero->name) + kLocked, kUnlockOption);
}

void StoryModeView::WalkedIn() {
    OlderModeView::WalkedIn();
    if (AudioManager::Exists()) AudioManager::I().PlayMusic(MusicIndex::WORLDMAP);
    if (GlobalGUI::Exists()) GlobalGUI::I().loadUIView().EndLoadView(nullptr);
    // The difficulty loop and the title both read the selection, so it has to be filled before
    // them.
    GameState::EnsureSelection(GameManager::I().dif());
    // The first difficulty won on this level; a level won on none starts easy.
    currentDifficult = GameDifficult::EASY;
    // The loop stops at the lowest unlocked value: with 2 and 3 unlocked it picks 2.
    for (int d = 0; d < 4; ++d) {
        if (DifficultUnlocked(d)) {
            currentDifficult = static_cast<GameDifficult>(d);
            break;
        }
    }
    OnChooseFighter(LastHeroChoose());
    if (txtMode != nullptr) txtMode->text = DifficultName(currentDifficult);
    ShowOpponent(opponent, GameManager::I().npc);
    // Both numbers are stored from 0, so chapter 0 with level 4 reads "Level 1.5".
    if (txtLevel != nullptr)
        txtLevel->text = "Level " + std::to_string(GameState::MapSelected() + 1) + "." + std::to_string(GameState::LevelSelected() + 1);
    StartTutorial();
}

void StoryModeView::StartTutorial() {
    // A stored value of 1 under the overlay's name means it is scheduled. The null check comes
    // first because the name is read through the pointer.
    if (tutorialView == nullptr || engine::PlayerPrefs::GetInt(tutorialView->viewname, 0) != 1) {
        TutorialView1::Show(tutorialView);  // hides an overlay that is not scheduled
        return;
    }
    // The list settles first; then the overlay's first step is the first hero cell.
    if (objBlock != nullptr) objBlock->SetActive(true);
    // The call is registered by name so that WalkedOut can cancel it during the delay. The block
    // is lifted before the overlay is shown, or the player could not press the cell it points to.
    Invoke("StartTutorial", kTutorialDelay, [this] {
        if (objBlock != nullptr) objBlock->SetActive(false);
        if (fighterListContent != nullptr)
            if (auto* list = fighterListContent->GetComponent<engine::RectTransform>()) tutorialView->OnShowTutIndex0(*list);
        TutorialView1::Show(tutorialView);
    });
}

void StoryModeView::WalkedOut() {
    OlderModeView::WalkedOut();
    // Leaving during the delay would otherwise show the overlay on a view no longer on screen. The
    // cancelled call can no longer lift the block, so that is done here.
    CancelInvoke("StartTutorial");
    if (objBlock != nullptr) objBlock->SetActive(false);
}

// The block object doubles as the flag, so what is shown and what is refused cannot drift apart.
bool StoryModeView::InputBlocked() const { return objBlock != nullptr && objBlock->activeSelf(); }


// Toggles the panel, flips the arrow and slides the hero panel out or back in. The tints are
// recomputed on every toggle, so they match the current unlock data whenever the panel opens.
void StoryModeView::OnChangeDifficult() {
    Sound(MenuSoundIndex::CLICK);
    isShowSelectDif = !isShowSelectDif;
    if (objDifficulties != nullptr) objDifficulties->SetActive(isShowSelectDif);
    if (objArrow != nullptr) objArrow->transform().localScale = {1, isShowSelectDif ? -1.0f : 1.0f, 1};
    PlayPanel(heroPanel, isShowSelectDif ? "moveout_selecthero" : "movein_selecthero", heroPanelClip);
    for (int d = 0; d < 4; ++d)
        if (engine::Text* t = txtDifficults[static_cast<std::size_t>(d)]) t->color = DifficultUnlocked(d) ? engine::Color::White() : colorLock;
}

void StoryModeView::OnSelectDifficult(int dif) {
    // The panel closes before the choice is judged, so it also closes on a refused or out-of-range
    // value.
    if (isShowSelectDif) OnChangeDifficult();
    if (dif < 0 || dif >= 4) return;
    // The panel's tint says what is open; the flag itself decides.
    if (DifficultUnlocked(dif)) {
        currentDifficult = static_cast<GameDifficult>(dif);
        if (txtMode != nullptr) txtMode->text = DifficultName(currentDifficult);
        return;
    }
    ShowMessage("You must win the " + DifficultName(currentDifficult) + " difficulty level first!");
}

void StoryModeView::StartGame() {
    Sound(MenuSoundIndex::CLICK);
    LaunchFight("story", false);
    TutorialView1::Advance(tutorialView);
}

void StoryModeView::OnBack() {
    // While the difficulty panel is open, back only closes it; a second press leaves for the level
    // map.
    if (isShowSelectDif) {
        OnChangeDifficult();
        return;
    }
    Sound(MenuSoundIndex::BACK);
    SwitchBehindCurtain(ViewIndex::SelectLevelView);
}

}  // namespace game
