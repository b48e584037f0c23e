/*
 * Decides which chapters are open on each track, which card is centred and when a chapter's level
 * map opens. Awake collects the cards, Setup brings the saved hard-track progress up to date, and
 * WalkedIn then calls OnSelectDif, which repaints the track buttons, opens or locks the cards and
 * scrolls to the selected chapter. Card presses and the submit key both end in SelectMap. The
 * selection lives in GameState and the track in GameManager, so the static methods here only
 * forward and the view keeps no copy of either.
 */
#include "game/modes/SelectMapView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/serial/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ui/TutorialView1.h"
#include "game/core/AudioManager.h"
#include "game/core/CampaignProgress.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/Localize.h"
#include "game/core/ThisPlatform.h"
#include "game/modes/MapScrollItem.h"
#include "game/services/AdsManager.h"
#include "game/ui/DialogFocus.h"
#include "game/ui/DialogManager.h"
#include "game/ui/GlobalGUI.h"
#include "game/ui/LoadMainMenu.h"
#include "game/ui/LoadUIView.h"
#include "game/ui/ViewManager.h"

namespace game {
namespace {

// The text counts unlocked levels, not won ones: a chapter with 4 levels unlocked starts with
// "4/".
std::string ProgressText(int track, int chapter) {
    return std::to_string(CampaignProgress::UnlockedLevels(track, chapter)) + "/" + std::to_string(kLevelsPerChapter);
}

}  // namespace

// ---------------------------------------------------------------- the selection

int SelectMapView::LevelSelected() { return GameState::LevelSelected(); }
void SelectMapView::SetLevelSelected(int level) { GameState::SetLevelSelected(level); }
int SelectMapView::MapSelected() { return GameState::MapSelected(); }
void SelectMapView::SetMapSelected(int map) { GameState::SetMapSelected(map); }

void SelectMapView::ResetSelectionToTargets(int track) { GameState::ResetSelectionToTargets(track); }

void SelectMapView::EnsureSelection() { GameState::EnsureSelection(GameManager::I().dif()); }

// The mode and the cleared stagePicked are set before the branch, so both ways in start from the
// same state. With the main scene already active a view switch is enough.
void SelectMapView::OpenCampaign() {
    GameManager& game = GameManager::I();
    game.gameMode = GameMode::VERSUS;
    game.stagePicked = false;
    engine::World& world = engine::World::Current();
    if (world.scenes().ActiveScene().buildIndex == SceneIndex::MainScene) {
        ViewManager::I().SwitchViewBehindCurtain(ViewIndex::SelectMapView);
        return;
    }
    // The view to open is stored before the scene load begins, because this view manager call
    // cannot be made until the main scene is up.
    game.defaultViewIndex = ViewIndex::SelectMapView;
    GlobalGUI::I().loadMainMenu().ShowBackground(SceneIndex::MainScene);
}

// ---------------------------------------------------------------- the view

void SelectMapView::Awake() {
    engine::Bind(*this, tfBack, "Top/BtnBack");
    engine::Bind(*this, txtTitle, "Top/Title");
    engine::Bind(*this, tfbuttonMode, "Top/Mode");
    engine::Bind(*this, imgButtonEasy, "Top/Mode/BtnEasy");
    engine::Bind(*this, imgButtonHard, "Top/Mode/BtnHard");
    engine::Bind(*this, objSelectEasy, "Top/Mode/BtnEasy/Select");
    engine::Bind(*this, objSelectHard, "Top/Mode/BtnHard/Select");
    engine::Bind(*this, magnetic, "Cards");
    engine::Bind(*this, txtChapterName, "ChapterName");
    // The listener copies the track number into its own variable, since a structured binding
    // cannot be captured by name before C++20 and each button needs its own value.
    const std::pair<const char*, int> tracks[] = {{"Top/Mode/BtnEasy", 0}, {"Top/Mode/BtnHard", 1}};
    for (const auto& [path, track] : tracks) {
        engine::Button* button = nullptr;
        if (engine::Bind(*this, button, path)) button->onClick.AddListener([this, t = track] { OnSelectDif(t); });
    }
    engine::Button* back = nullptr;
    if (engine::Bind(*this, back, "Top/BtnBack")) back->onClick.AddListener([this] { OnBack(); });

    // Children without a MapScrollItem are left out of the list. A card without a Button is still
    // listed, so the keyboard can choose it though a press cannot.
    if (auto* content = engine::FindPart<engine::GameObject>(gameObject(), "Cards/Viewport/Content")) {
        for (engine::GameObject* child : content->children()) {
            auto* card = child->GetComponent<MapScrollItem>();
            if (card == nullptr) continue;
            mapScrollItems.push_back(card);
            if (auto* button = child->GetComponent<engine::Button>())
                button->onClick.AddListener([this, card] { SelectMap(*card); });
        }
    }
    // Other methods index this vector with a chapter number, as OnSelectDif does with
    // MapSelected(), so a card's position has to match its mapId. The ids are expected to run from
    // 0 without gaps.
    std::sort(mapScrollItems.begin(), mapScrollItems.end(),
              [](const MapScrollItem* a, const MapScrollItem* b) { return a->mapId < b->mapId; });
    // Taken after the sort, so this is the card with the lowest mapId whatever the order in the
    // template.
    if (!mapScrollItems.empty()) tfMap1 = mapScrollItems.front()->GetComponent<engine::RectTransform>();
    tutorialView = TutorialView1::Find(gameObject(), "Tutorial");
}

void SelectMapView::Setup(std::shared_ptr<ViewParams> params) {
    View::Setup(std::move(params));
    if (ThisPlatform::IsIphoneX() && tfBack != nullptr) tfBack->SetAnchoredPosition({130, -52});
    if (ThisPlatform::IsTablet()) {
        if (txtTitle != nullptr) txtTitle->gameObject().SetActive(false);
        if (tfbuttonMode != nullptr) {
            tfbuttonMode->transform().localScale = {0.8f, 0.8f, 1};
            tfbuttonMode->SetAnchoredPosition({-168, -48});
        }
    }
    DataManager& data = DataManager::I();
    // The first easy level of the first chapter has to be open, or a new player would have nothing
    // to play. The arguments are level, track and chapter.
    if (data.OnGetUnlockLevel(0, 0, 0) != 1) data.OnUnlockedLevel(0, 0, 0);
    // A hard chapter opens once the same easy chapter is completed; the hard
    // target follows the last one opened, and only a target that moves up
    // (against the target stored before this visit) starts that chapter from
    // its first level: the hard level reached is kept across visits.
    const int easyTarget = CampaignProgress::StoredTargetChapter(0);
    const int hardBefore = data.MapHardCurrent();
    for (int chapter = 0; chapter < easyTarget; ++chapter) data.OnUnlockedLevel(0, 1, chapter);
    // With easyTarget 3, hard chapters 0, 1 and 2 are open and lastOpen is 2. If the stored hard
    // target was 1, the hard level restarts at 0; if it was already 2, the level is kept. With
    // easyTarget 0 nothing is written and the hard track stays locked.
    if (easyTarget >= 1) {
        const int lastOpen = easyTarget - 1;
        if (lastOpen > hardBefore) data.SetLevelHardCurrent(0);
        data.SetMapHardCurrent(lastOpen);
    }
    // Has to be settled before WalkedIn, whose OnSelectDif call reads it to refuse the hard track.
    isLockedHard = easyTarget < 1;
    if (imgButtonHard != nullptr) imgButtonHard->look = isLockedHard ? spriteButtonLock_Hard : spriteButtonDefault_Hard;
}

void SelectMapView::WalkedIn() {
    View::WalkedIn();
    if (AdsManager::Exists()) AdsManager::I().RequestInterstitial();
    // The flag prevents a second subscription if the view walks in twice without walking out.
    // Listening starts before OnSelectDif below scrolls the row, so a selection event raised by
    // that scroll still updates the chapter name.
    if (magnetic != nullptr && !listening_) {
        itemSelectedToken_ = magnetic->onItemSelected.AddListener([this](int index) { OnSelectItem(index); });
        listening_ = true;
    }
    AudioManager& audio = AudioManager::I();
    if (!audio.isMusicPlaying()) audio.PlayMusic(MusicIndex::MENU);
    GlobalGUI::I().loadUIView().EndLoadView(nullptr);
    OnSelectDif(GameManager::I().dif());
    // The overlay is shown first because SetupUITutorial does nothing unless it is running.
    TutorialView1::Show(tutorialView);
    SetupUITutorial();
}

// Enlarges the first card by a tenth and turns on its first child. The subscription is keyed by
// this view, which lets unSetupUITutorial remove it at the overlay's next step without keeping a
// token.
void SelectMapView::SetupUITutorial() {
    if (!TutorialView1::Running(tutorialView) || tfMap1 == nullptr) return;
    tfMap1->gameObject().transform().localScale = {1.1f, 1.1f, 1};
    const auto& children = tfMap1->gameObject().children();
    if (!children.empty()) children.front()->SetActive(true);
    tutorialView->OnNextTutorial.Subscribe(this, [this] { unSetupUITutorial(); });
}

void SelectMapView::unSetupUITutorial() {
    if (tutorialView != nullptr) tutorialView->OnNextTutorial.Unsubscribe(this);
}

bool SelectMapView::AdvanceGuidedTutorial() { return TutorialView1::Advance(tutorialView); }

// Clearing the flag lets the next WalkedIn subscribe again with a fresh token.
void SelectMapView::WalkedOut() {
    View::WalkedOut();
    if (magnetic != nullptr && listening_) magnetic->onItemSelected.RemoveListener(itemSelectedToken_);
    listening_ = false;
}

void SelectMapView::OnBack() {
    AudioManager::I().PlaySound(MenuSoundIndex::BACK);
    ViewManager::I().SwitchViewBehindCurtain(ViewIndex::MenuView);
}

// For the hard button, selected wins over locked, and the lock look is used only while the other
// track is chosen.
void SelectMapView::ShowTrackButtons(int dif) {
    if (imgButtonEasy != nullptr) imgButtonEasy->look = dif == 0 ? spriteButtonSelect_Easy : spriteButtonDefault_Easy;
    if (imgButtonHard != nullptr) {
        imgButtonHard->look = dif == 1 ? spriteButtonSelect_Hard
                                       : (isLockedHard ? spriteButtonLock_Hard : spriteButtonDefault_Hard);
    }
    if (objSelectEasy != nullptr) objSelectEasy->SetActive(dif == 0);
    if (objSelectHard != nullptr) objSelectHard->SetActive(dif == 1);
}

// Applies a track in a fixed order: store it, repaint the buttons, open or lock the cards, then
// settle the selection and scroll. Any value other than 0 or 1 changes no track and only scrolls
// back to the selected chapter.
void SelectMapView::OnSelectDif(int dif) {
    if (dif != 0 && dif != 1) {
        OnGotoMap(MapSelected());
        return;
    }
    // The easy track is applied in full before the message appears, so the screen behind the
    // dialog is consistent. This also covers a stored hard track when the view walks in. The inner
    // call passes 0 and cannot come back to this branch.
    if (dif == 1 && isLockedHard) {
        OnSelectDif(0);
        auto message = std::make_shared<MessageDialogParams>();
        message->msg = game::Localize("Other.NotificationSelectMode");
        DialogManager::I().Show(DialogIndex::MessageDialog, message);
        return;
    }
    GameManager& game = GameManager::I();
    // Read before SetDif overwrites it; the keep test below needs to know whether the track
    // changed.
    const int previous = game.dif();
    game.SetDif(dif);
    ShowTrackButtons(dif);
    const int easyTarget = CampaignProgress::StoredTargetChapter(0);
    const int hardTarget = CampaignProgress::StoredTargetChapter(1);
    for (std::size_t i = 0; i < mapScrollItems.size(); ++i) {
        MapScrollItem& card = *mapScrollItems[i];
        // A hard chapter must be within the hard target and also have its easy counterpart
        // completed. With both targets at 2, easy opens cards 0 to 2, while hard opens only 0 and
        // 1 because card 2 fails the second test.
        const bool open = dif == 1 ? card.mapId <= hardTarget && static_cast<int>(i) < easyTarget
                                   : card.mapId <= easyTarget;
        if (open) {
            card.Show(ProgressText(dif, card.mapId));
        } else {
            card.ShowLock();
        }
    }
    const int selected = MapSelected();
    // The selection survives only if the track is unchanged and its card exists and is open. The
    // lock states must already be refreshed by the loop above, and the range checks must come
    // before the index. In other cases, including -1 for nothing chosen, the track's targets are
    // taken.
    const bool keep = selected != -1 && previous == dif && selected < static_cast<int>(mapScrollItems.size()) &&
                      selected >= 0 && !mapScrollItems[static_cast<std::size_t>(selected)]->isLocked();
    if (!keep) ResetSelectionToTargets(dif);
    OnGotoMap(MapSelected());
}

void SelectMapView::SelectMap(MapScrollItem& card) {
    AudioManager::I().PlaySound(MenuSoundIndex::CHOOSE);
    // The card's own lock state follows the current track; the second test also holds it to the
    // easy target.
    if (!card.isLocked() && CampaignProgress::StoredTargetChapter(0) >= card.mapId) {
        AudioManager::I().StopMusic();
        // The selection is stored before the switch because the level view builds the map of
        // whichever chapter is selected.
        SetMapSelected(card.mapId);
        TutorialView1::Advance(tutorialView);
        ViewManager::I().SwitchViewBehindCurtain(ViewIndex::SelectLevelView);
        return;
    }
    auto message = std::make_shared<MessageWithOptionDialogParams>();
    message->msg = game::Localize(GameManager::I().dif() == 1 ? "Other.NotificationSelectMode" : "Other.NotificationSelectMap");
    message->option = game::Localize("Other.OK");
    // Confirming brings the row back from the locked card to the chapter that is still selected.
    message->OnOptionButton = [this] { OnGotoMap(MapSelected()); };
    DialogManager::I().Show(DialogIndex::MessageWithOptionDialog, message);
}

// A negative id means no chapter is selected, and the row then stays where it is.
void SelectMapView::OnGotoMap(int idMap) {
    if (magnetic != nullptr && idMap >= 0) magnetic->SnapTo(idMap);
}

// The index counts from 0 and the label from 1, so card 0 is shown as chapter 1.
void SelectMapView::OnSelectItem(int index) {
    AudioManager::I().PlaySound(MenuSoundIndex::CHAR_SELECTED);
    if (txtChapterName != nullptr) txtChapterName->text = engine::Format(game::Localize("Other.Chapter"), index + 1);
}

void SelectMapView::Update() {
    View::Update();
    // Keys count only while this view is current and no view switch is under way, so a held key
    // cannot start a second switch.
    if (!ViewManager::Exists() || ViewManager::I().currentView() != this || !ViewManager::I().IsIdle()) return;
    const MenuNavigation::Step step = navigation_.Read(world());
    if (DialogFocus::FocusRoot() != nullptr) return;  // the dialog on top takes the keys
    if (TutorialView1::Running(tutorialView)) {
        // Only the card the overlay shows can be chosen while it runs.
        if (step.submit && !mapScrollItems.empty()) SelectMap(*mapScrollItems.front());
        return;
    }
    if (step.y > 0) OnSelectDif(1);
    if (step.y < 0) OnSelectDif(0);
    if (magnetic == nullptr) return;
    // A negative index, when no card has been selected yet, is treated as the first card. The move
    // is clamped, so left on card 0 stays at 0 instead of wrapping to the last card.
    const int at = std::max(0, magnetic->selectedIndex());
    if (step.x != 0) OnGotoMap(std::clamp(at + step.x, 0, static_cast<int>(mapScrollItems.size()) - 1));
    // Uses the index read before the move, so if a direction and submit arrive in the same frame,
    // the card that was centred is chosen.
    if (step.submit && at < static_cast<int>(mapScrollItems.size())) SelectMap(*mapScrollItems[static_cast<std::size_t>(at)]);
}

}  // namespace game
