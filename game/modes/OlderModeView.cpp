/*
 * Carries a player's choices on the older mode screens through to the start of a fight. Awake
 * wires the widgets, walking in and out switches the balance updates on and off, and Update steers
 * the keyboard walk. Pressing a hero cell runs the callback given to BuildHeroList;
 * OnChooseFighter and ChooseDifficult then keep the choice in currentIndex and currentDifficult,
 * which LaunchFight hands to GameManager. The mode and the stage live in GameManager itself.
 * BuildHeroList has to run before the cells are sorted, filled or marked, since those steps walk
 * fighterList.
 */
#include "game/modes/OlderModeView.h"

#include <algorithm>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/HeroDataRecord.h"
#include "game/fighters/BaseCharacter.h"
#include "game/heroes/CharacterItem.h"
#include "game/ui/DialogFocus.h"
#include "game/ui/FxHero.h"
#include "game/ui/DialogManager.h"
#include "game/ui/GlobalGUI.h"
#include "game/ui/TutorialView1.h"
#include "game/ui/LoadUIView.h"
#include "game/ui/MessageDialog.h"
#include "game/ui/MessageWithOptionDialog.h"
#include "game/ui/UI2DManager.h"
#include "game/ui/ViewManager.h"

namespace game {

std::string OlderModeView::DifficultName(GameDifficult difficulty) {
    const int d = static_cast<int>(difficulty);
    // The range test guards the array access: 3 gives "HELL", while 4 or -1 falls back to index 0.
    return kDifficultNames[d >= 0 && d < 4 ? d : 0];
}

const ConfigGameModeRecord* OlderModeView::ModeRecord(GameMode mode, GameDifficult difficulty) {
    // Mode and difficulty are folded into a single table key, which is also the number the log
    // line reports.
    const int key = ConfigGameModeRecord::Key(mode, difficulty);
    const ConfigGameMode* table = ConfigDataManager::configGameMode();
    const ConfigGameModeRecord* record = table != nullptr ? table->GetRecord(key) : nullptr;
    if (record == nullptr)
        LogDesignDataOnce("[Modes] no game-mode record " + std::to_string(key) + " (mode " +
                          std::to_string(static_cast<int>(mode)) + ", difficulty " +
                          std::to_string(static_cast<int>(difficulty)) + "); the screen shows none");
    return record;
}

std::optional<int> OlderModeView::NextStage(int map) {
    const ConfigBattleMap* maps = ConfigDataManager::configBattleMap();
    const int count = maps != nullptr ? static_cast<int>(maps->records.size()) : 0;
    // Without this exit an empty table would reach the wrap below and yield 0, a stage that has no
    // record. With five records, 3 leads to 4, and both 4 and 7 lead to 0.
    if (count == 0) {
        engine::LogWarning("[Modes] the battle-map table is empty; the stage stays " + std::to_string(map));
        return std::nullopt;
    }
    // A stored index outside the table starts the cycle again at the first record.
    return map >= 0 && map + 1 < count ? map + 1 : 0;
}

std::string OlderModeView::StageName(int map) {
    const ConfigBattleMap* maps = ConfigDataManager::configBattleMap();
    if (maps == nullptr || map < 0 || map >= static_cast<int>(maps->records.size())) return {};
    return maps->records[static_cast<std::size_t>(map)].name;
}

std::string OlderModeView::RewardText(GameMode mode, GameDifficult difficulty) {
    // Survival leaves before the table is read, so a missing survival record causes no log line
    // here.
    if (mode == GameMode::SURVIVAL) return "x???";
    const ConfigGameModeRecord* record = ModeRecord(mode, difficulty);
    return "x " + std::to_string(record != nullptr ? record->reward : 0);
}

void OlderModeView::DressHero(engine::SkeletonGraphic* figure, int hero) {
    const HeroDataRecord* record = ConfigDataManager::Hero(hero);
    if (figure == nullptr || record == nullptr) return;
    const std::string skin = record->getSkin();
    if (skin.empty()) return;
    // The part of the skin name before the first underscore picks the skeleton, and the whole name
    // picks the skin in it: "abc_2" loads "abc" and then sets "abc_2". A name without an
    // underscore is used whole, since substr with npos keeps everything. The skeleton has to be
    // loaded before one of its skins can be set.
    figure->Load(std::string(BaseCharacter::kSkeletonFolder) + skin.substr(0, skin.find('_')));
    (void)figure->SetSkin(skin);
    figure->SetToSetupPose();
}

void OlderModeView::Awake() {
    engine::Bind(*this, btnBack, "Top/BtnBack");
    engine::Bind(*this, txtCoin, "Top/Balances/Coin/Count");
    engine::Bind(*this, txtGem, "Top/Balances/Gem/Count");
    if (btnBack != nullptr) btnBack->onClick.AddListener([this] { OnBack(); });
    // The panel is optional: a screen without one logs nothing.
    objDifficulties = engine::FindRelative(gameObject(), "Difficulties");
    // From here on the widgets belong to the panel. A screen without one keeps null buttons,
    // labels and marks, which is why later code tests objDifficulties and the marks before use.
    if (objDifficulties == nullptr) return;
    constexpr const char* kButtons[4] = {"BtnEasy", "BtnMedium", "BtnHard", "BtnHell"};
    for (int d = 0; d < 4; ++d) {
        const auto i = static_cast<std::size_t>(d);
        const std::string path = std::string("Difficulties/Panel/") + kButtons[d];
        engine::Bind(*this, btnDifficults[i], path);
        engine::Bind(*this, txtDifficults[i], path + "/Label");
        objDifficultMarks[i] = engine::FindRelative(gameObject(), path + "/Mark");
        // The index d is captured by value, so each button reports its own difficulty.
        // OnSelectDifficult does nothing in this class; a screen with the panel overrides it to
        // react.
        if (engine::Button* b = btnDifficults[i]) b->onClick.AddListener([this, d] { OnSelectDifficult(d); });
    }
}

bool OlderModeView::DifficultiesOpen() const { return objDifficulties != nullptr && objDifficulties->activeSelf(); }

void OlderModeView::OpenMarkedDifficulties() {
    Sound(MenuSoundIndex::CLICK);
    if (objDifficulties != nullptr) objDifficulties->SetActive(true);
    // Marks are refreshed at each opening because currentDifficult may have changed since the last
    // one. Missing marks are skipped.
    for (int d = 0; d < 4; ++d)
        if (engine::GameObject* mark = objDifficultMarks[static_cast<std::size_t>(d)])
            mark->SetActive(d == static_cast<int>(currentDifficult));
}

void OlderModeView::ChooseDifficult(int dif) {
    Sound(MenuSoundIndex::CHOOSE);
    // A value outside 0 to 3 keeps the earlier difficulty, yet the steps below still run, so the
    // panel closes and the labels agree with what is in force.
    if (dif >= 0 && dif < 4) currentDifficult = static_cast<GameDifficult>(dif);
    GameManager::I().gameDifficult = currentDifficult;
    if (txtDifficult != nullptr) txtDifficult->text = DifficultName(currentDifficult);
    if (objDifficulties != nullptr) objDifficulties->SetActive(false);
    // Comes last because the reward is looked up with currentDifficult, which has to be the new
    // one by now.
    ShowReward();
}

void OlderModeView::ShowReward() {
    if (txtReward != nullptr) txtReward->text = RewardText(GameManager::I().gameMode, currentDifficult);
}

bool OlderModeView::PreWalkIn() {
    if (UI2DManager::Exists()) UI2DManager::I().ShowUI(UI2DManager::UI2D::ARCADE);
    return true;
}

void OlderModeView::WalkedIn() {
    View::WalkedIn();
    Follow(true);
}

void OlderModeView::WalkedOut() {
    View::WalkedOut();
    Follow(false);
}

void OlderModeView::OnDisable() {
    // Covers a screen that is disabled without walking out. After a normal walk-out this does no
    // second unsubscribe, because following_ is already false.
    Follow(false);
    walk_.Drop();
    View::OnDisable();
}

void OlderModeView::Follow(bool on) {
    if (!DataManager::Exists()) return;
    // The flag keeps repeated calls from subscribing twice. The callback captures this view, so it
    // must be unsubscribed before the view goes away.
    if (on && !following_) DataManager::I().OnItemChange.Subscribe(this, [this] { RefreshBalances(); });
    if (!on && following_) DataManager::I().OnItemChange.Unsubscribe(this);
    following_ = on;
    if (on) RefreshBalances();
}

void OlderModeView::RefreshBalances() {
    if (!DataManager::Exists()) return;
    if (txtCoin != nullptr) txtCoin->text = std::to_string(DataManager::I().marev());
    if (txtGem != nullptr) txtGem->text = std::to_string(DataManager::I().diamond());
}

bool OlderModeView::AdvanceGuidedTutorial() {
    TutorialView1* overlay = GuidedOverlay();
    // Running is tested first, so Advance is reached just while an overlay runs; otherwise the
    // result is false and the back key stays free for the screen.
    return TutorialView1::Running(overlay) && overlay->Advance();
}

void OlderModeView::Update() {
    View::Update();
    const bool onScreen = ViewManager::Exists() && ViewManager::I().currentView() == this && ViewManager::I().IsIdle();
    // A null root stands for "no input now" through the rest of this method.
    engine::GameObject* root = InputBlocked() ? nullptr : &gameObject();
    if (TutorialView1* overlay = GuidedOverlay(); TutorialView1::Running(overlay)) {
        // The overlay counts a step once it has lifted its control.
        const auto at = static_cast<std::size_t>(std::max(overlay->idTutorial - 1, 0));
        // idTutorial is one ahead of the control being shown, so a value of 2 points at entry 1.
        // The clamp above turns 0 into entry 0 instead of letting -1 become a huge unsigned index,
        // and the size test covers a step past the end.
        engine::RectTransform* control = at < overlay->tfShowTuts.size() ? overlay->tfShowTuts[at] : nullptr;
        // Replaces the root chosen above, even one cleared by InputBlocked: a running overlay
        // alone decides. Until its control is lifted the root is null and the keys do nothing.
        root = control != nullptr && overlay->IsLifted(at) ? &control->gameObject() : nullptr;
    }
    // Step takes a reference, so a null root is swapped for the screen's own object while the
    // condition beside it holds the walk back.
    walk_.Step(world(), root != nullptr ? *root : gameObject(),
               !onScreen || root == nullptr || DialogFocus::FocusRoot() != nullptr, {PreferredButton()});
}


void OlderModeView::BuildHeroList(const std::function<void(int)>& onPress) {
    // A filled list means the cells exist already, so a later call adds no duplicates, and its
    // onPress is ignored.
    if (!fighterList.empty() || fighterListContent == nullptr) return;
    const ConfigHeroData* heroes = ConfigDataManager::configHeroData();
    const int count = heroes != nullptr ? static_cast<int>(heroes->records.size()) : 0;
    auto tmpl = world().Service<engine::Resources>().Load<engine::Template>(kCharacterItemPath);
    // The list is still empty after this exit, so the next call tries the load again.
    if (!tmpl) {
        engine::LogError(std::string("[Modes] no hero cell template ") + kCharacterItemPath + "; the hero list stays empty");
        return;
    }
    for (int i = 0; i < count; ++i) {
        engine::GameObject& cell = world().Instantiate(*tmpl, fighterListContent);
        cell.transform().localScale = {1, 1, 1};
        auto* item = cell.GetComponent<CharacterItem>();
        if (item == nullptr) {
            engine::LogError(std::string("[Modes] ") + kCharacterItemPath + " has no CharacterItem");
            // The cell is already in the scene, so it is removed before giving up. The loop ends
            // here because further cells would come from the same template and lack the component
            // too.
            world().DestroyImmediate(cell);
            return;
        }
        // The index ties a cell to its hero record; sorting, filling and marking rely on it rather
        // than on the cell's place on screen.
        item->fighterIndex = i;
        if (item->btnSelect != nullptr && onPress) item->btnSelect->onClick.AddListener([onPress, i] { onPress(i); });
        fighterList.push_back(item);
    }
}

void OlderModeView::SortUnlockedFirst() {
    // Works on a copy so that fighterList stays in index order; the sort changes just the order of
    // the objects under their parent. With heroes 0 and 2 unlocked out of four, the screen shows
    // 0, 2, 1, 3.
    std::vector<CharacterItem*> order = fighterList;
    std::stable_partition(order.begin(), order.end(), [](const CharacterItem* cell) {
        const HeroDataRecord* hero = ConfigDataManager::Hero(cell->fighterIndex);
        return hero != nullptr && hero->getUnlocked();
    });
    for (std::size_t i = 0; i < order.size(); ++i) order[i]->gameObject().SetSiblingIndex(static_cast<int>(i));
}

void OlderModeView::ShowHeroCells() {
    for (CharacterItem* cell : fighterList) {
        // Clears the mark as well, so a chosen hero has to be marked again with MarkHeroCell after
        // this call.
        cell->SetChoosed(false);
        cell->ShowData(cell->fighterIndex);
    }
}

void OlderModeView::MarkHeroCell(int hero) {
    for (CharacterItem* cell : fighterList) cell->SetChoosed(cell->fighterIndex == hero);
}

int OlderModeView::LastHeroChoose() {
    const int last = DataManager::I().saveData.lastHeroChoose_;
    const ConfigHeroData* heroes = ConfigDataManager::configHeroData();
    const int count = heroes != nullptr ? static_cast<int>(heroes->records.size()) : 0;
    // The saved number may not fit the present hero table, so it is checked against the record
    // count before being used as an index.
    return last >= 0 && last < count ? last : 0;
}

void OlderModeView::BindStand(FighterStand& stand, const std::string& path) {
    engine::Bind(*this, stand.figure, path + "/Figure");
    engine::Bind(*this, stand.name, path + "/Name/Text");
    engine::Image* ring = nullptr;
    // The aura effect is attached to the ring image, so it exists just where that image was found;
    // ShowHero and ShowOpponent test for null.
    if (engine::Bind(*this, ring, path + "/Aura")) stand.aura = &FxHero::OnImage(*ring);
    // Only the hero's stand carries a rank badge: no log line when absent.
    if (engine::GameObject* badge = engine::FindRelative(gameObject(), path + "/Name/Rank"))
        stand.rank = badge->GetComponent<engine::Image>();
}

void OlderModeView::ShowHero(FighterStand& stand, int hero) {
    const HeroDataRecord* record = ConfigDataManager::Hero(hero);
    // An unknown hero leaves the stand showing whatever it showed before.
    if (record == nullptr) return;
    DressHero(stand.figure, hero);
    if (stand.name != nullptr) stand.name->text = record->name;
    if (stand.aura != nullptr) stand.aura->OnShow(record->getRank());
    if (stand.rank != nullptr) stand.rank->look = GameManager::spriteRanks(record->getRank());
}

void OlderModeView::ShowOpponent(FighterStand& stand, int npc) {
    const ConfigFighterRecord* record = ConfigDataManager::Fighter(npc);
    if (record == nullptr) return;
    if (stand.figure != nullptr && !record->skin_name.empty()) {
        // Unlike a hero's, an opponent's skin name is used whole for both the skeleton and the
        // skin, with no cut at the underscore.
        stand.figure->Load(std::string(BaseCharacter::kSkeletonFolder) + record->skin_name);
        (void)stand.figure->SetSkin(record->skin_name);
        stand.figure->SetToSetupPose();
    }
    if (stand.name != nullptr) stand.name->text = record->name_show;
    if (stand.aura != nullptr) stand.aura->OnShow(record->rank);
}

void OlderModeView::PlayPanel(engine::GameObject* panel, const std::string& clip, std::string& played) {
    // Recorded before the null test, so the caller's note of the last clip stays right on a screen
    // without the panel.
    played = clip;
    if (panel == nullptr) return;
    // The rfind call with position 0 is a prefix test. The ending counts when something stands
    // before it: "panel_out" shrinks the panel, a bare "_out" does not.
    const bool out = clip.rfind("moveout", 0) == 0 || (clip.size() > 4 && clip.compare(clip.size() - 4, 4, "_out") == 0);
    auto& tweens = world().Service<engine::TweenSystem>();
    // Drops a move still in progress, so that reopening a panel while it shrinks does not leave
    // two tweens pulling its scale in opposite directions.
    tweens.KillTweensOf(&panel->transform());
    if (!out) {
        // An earlier shrink ended by switching the panel off, so it has to be active again for the
        // growth to be seen.
        panel->SetActive(true);
        tweens.Scale(panel->transform(), 1.0f, kPanelSeconds).SetEase(engine::Ease::OutSine);
        return;
    }
    // Gone once shrunk, so neither a tap nor the keyboard reaches its buttons.
    engine::Ref<engine::GameObject> moving(panel);
    // The callback holds a Ref and resolves it at the end, so a panel destroyed during the quarter
    // second is skipped instead of being reached through a stale pointer.
    tweens.Scale(panel->transform(), 0.0f, kPanelSeconds).SetEase(engine::Ease::OutSine).OnComplete([moving] {
        if (engine::GameObject* o = moving.get()) o->SetActive(false);
    });
}

void OlderModeView::OnChooseFighter(int index) {
    ShowHero(player, index);
    MarkHeroCell(index);
    currentIndex = index;
    // Changes the save data in memory; LaunchFight is where this class asks for it to be saved.
    DataManager::I().saveData.lastHeroChoose_ = index;
}

void OlderModeView::OfferHeroScreen(const std::string& message, const std::string& option) {
    auto offer = std::make_shared<MessageWithOptionDialogParams>();
    offer->msg = message;
    offer->option = option;
    // Captures nothing, so the option still works if the screen that made the offer is gone.
    offer->OnOptionButton = [] { SwitchBehindCurtain(ViewIndex::ShopView); };
    DialogManager::I().Show(DialogIndex::MessageWithOptionDialog, offer);
}

void OlderModeView::ChangeStage(int& currentMap, engine::Text* stageName) {
    Sound(MenuSoundIndex::CLICK);
    // Counts on from GameManager's stage, not from the caller's currentMap; the assignment below
    // brings both to the same value. With no table both stay as they are.
    const std::optional<int> next = NextStage(GameManager::I().map);
    if (!next) return;
    GameManager::I().map = currentMap = *next;
    if (stageName != nullptr) stageName->text = StageName(currentMap);
}

void OlderModeView::LaunchFight(const char* picker, bool ownStage) {
    GameManager& game = GameManager::I();
    // The game state is filled in and saved before either path below starts, because the fight or
    // the booster dialog takes over from there.
    game.stagePicked = ownStage;
    game.SetPlayer(currentIndex);
    game.gameDifficult = currentDifficult;
    DataManager::I().SaveGameData();
    engine::LogInfo(std::string("[Modes] ") + picker + " picker: hero " + std::to_string(currentIndex) + ", " +
                    DifficultName(currentDifficult));
    if (game.gameMode == GameMode::TRANING) {
        game.OnPlay();
    } else {
        DialogManager::I().Show(DialogIndex::BoosterDialog);
    }
}

void OlderModeView::SwitchBehindCurtain(ViewIndex id) { ViewManager::I().SwitchViewBehindCurtain(id); }

void OlderModeView::ShowMessage(const std::string& text) {
    if (DialogManager::Exists()) DialogManager::I().Show(DialogIndex::MessageDialog, std::make_shared<MessageDialogParams>(text));
}

void OlderModeView::Sound(MenuSoundIndex id) {
    if (AudioManager::Exists()) AudioManager::I().PlaySound(id);
}

}  // namespace game
