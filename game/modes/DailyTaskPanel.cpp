/*
 * Runs the daily missions: it fills the rows from the mission table and the saved progress, pays
 * missions and milestone chests, and slides the panel in and out. LoadDailyTaskData is the central
 * refresh, reached from opening, language changes, quest updates and each mission collected, and
 * it tells its caller whether something waits to be collected. Row i of dailyTaskList belongs to
 * record i of the table throughout, while the order on screen lives only in the sibling order.
 * Setup must have wired the rows first, so the entry points call it themselves. Update refreshes
 * the countdown and drives keyboard and gamepad focus.
 */
#include "game/modes/DailyTaskPanel.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/StateDump.h"
#include "engine/fx/ScalePulse.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/text/UnicodeCase.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/CurrentUser.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/Localize.h"
#include "game/modes/DailyTaskItem.h"
#include "game/modes/MenuView.h"
#include "game/rewards/OnlineAndFreeDialog.h"
#include "game/shop/BuyMarevDialogParams.h"
#include "game/shop/PopupConvert.h"
#include "game/shop/TradeGrant.h"
#include "game/ui/DialogFocus.h"
#include "game/ui/DialogManager.h"
#include "game/ui/PopupIapParams.h"
#include "game/ui/ViewManager.h"

namespace game {
namespace {

using engine::PlayerPrefs::GetInt;
using engine::PlayerPrefs::SetInt;
using TypeMission = ConfigDailyMissionRecord::TypeMission;
using EView = ConfigDailyMissionRecord::EView;

// Chests are numbered from 0, both in the saved key and in the layout's object names.
std::string ChestKey(int chest) { return DailyTaskPanel::kChestKeyPrefix + std::to_string(chest); }

std::string UpperLocalized(const char* key) { return engine::ToUpper(game::Localize(key)); }

void SetText(engine::Text* text, const std::string& value) {
    if (text != nullptr) text->text = value;
}

void ShowShop(PopupIapParams::TypePopup tab) {
    DialogManager::I().Show(DialogIndex::PopupIAP, std::make_shared<PopupIapParams>(tab));
}

void ShowConvert(int tab) {
    // The tab is set before the dialog is shown because Show gets no parameters to carry it.
    PopupConvert::idTab() = tab;
    DialogManager::I().Show(DialogIndex::PopupConvert);
}

}  // namespace

// ---------------------------------------------------------------- rules

int DailyTaskPanel::RewardValue(const ConfigDailyMissionRecord& record) {
    // Coin rewards grow with the current map, others are paid as the table lists them: a reward of
    // 100 coins pays 300 when MapCurrent() is 2.
    if (record.reward_type != CurrencyType::MAREVE) return record.reward;
    return record.reward * (1 + DataManager::I().MapCurrent());
}

int DailyTaskPanel::MissionsCollectedToday() { return GetInt(kMissionAllKey, 0); }

// The integer division drops an unfinished step: if a chest took 3 missions, 7 collected would
// reach 2 chests. The clamp keeps the result within the existing chests however many missions are
// collected.
int DailyTaskPanel::ChestsReached() { return std::clamp(MissionsCollectedToday() / kMissionsPerChest, 0, kChestCount); }

bool DailyTaskPanel::ChestCollected(int chest) { return GetInt(ChestKey(chest), 0) == 1; }

// The smaller of the two counts, so a loop up to it can index both the rows and the table: 10 rows
// and 8 records give 8. Without a table it is 0 and such loops do nothing.
int DailyTaskPanel::RowCount(int rows) {
    const ConfigDailyMission* table = ConfigDataManager::configDailyMission();
    if (table == nullptr) return 0;
    return std::min(rows, static_cast<int>(table->records.size()));
}

const ConfigDailyMissionRecord* DailyTaskPanel::Record(int rowIndex) const {
    // This check also covers an unloaded table, since RowCount is then 0 and every index is
    // refused before the table is dereferenced below. Loops bounded by the same RowCount can
    // therefore dereference the result without a test.
    if (rowIndex < 0 || rowIndex >= RowCount(static_cast<int>(dailyTaskList.size()))) return nullptr;
    return &ConfigDataManager::configDailyMission()->records[static_cast<std::size_t>(rowIndex)];
}

// ---------------------------------------------------------------- life

void DailyTaskPanel::Awake() {
    engine::Bind(*this, panel, "Box");
    engine::Bind(*this, objBgBlack, "BgBlack");
    engine::Bind(*this, scroll, "Box/Scroll");
    engine::Bind(*this, txtTimerReset, "Box/TxtTimer");
    engine::Bind(*this, txtProgress, "Box/Progress/Bar/TxtProgress");
    engine::Bind(*this, imgProgress, "Box/Progress/Bar/Fill");
    engine::Button* close = nullptr;
    if (engine::Bind(*this, close, "Box/BtnClose")) close->onClick.AddListener([this] {
        AudioManager::I().PlaySound(MenuSoundIndex::BACK);
        Close();
    });
    for (int i = 0; i < kChestCount; ++i) {
        const std::string chest = "Box/Progress/Chests/Chest" + std::to_string(i);
        engine::Button* button = nullptr;
        // The chest number is captured by value, so each button keeps its own number after the
        // loop has moved on.
        if (engine::Bind(*this, button, chest)) button->onClick.AddListener([this, i] { OnGetRewardProgress(i); });
        engine::Image* icon = nullptr;
        engine::Bind(*this, icon, chest);
        engine::GameObject* done = nullptr;
        engine::Bind(*this, done, chest + "/Done");
        engine::ScalePulse* pulse = nullptr;
        engine::Bind(*this, pulse, chest);
        // Something is pushed for every chest, even a null for a part that was not found, so that
        // position i in all three lists stays chest i.
        imgIconProgress.push_back(icon);
        objProgressComplete.push_back(done);
        animRewardProgress.push_back(pulse);
    }
    // Only missing entries are filled in: names already in the list keep their places, and the
    // default is appended until there is one for each chest.
    if (spriteIconProgressDefault.size() < kChestCount) spriteIconProgressDefault.resize(kChestCount, "icon_lock_box");
    if (spriteIconProgressComplete.size() < kChestCount) spriteIconProgressComplete.resize(kChestCount, "icon_chest");
}

void DailyTaskPanel::OnEnable() {
    // Texts and rows are refreshed on every enable, because changes made while the panel was
    // disabled reached no subscriber. The subscriptions after it cover what happens from then on.
    Localize();
    Localisation().OnLanguageChanged.Subscribe(this, [this] { Localize(); });
    if (DataManager::Exists()) DataManager::I().OnDailyQuestUpdate.Subscribe(this, [this] { (void)LoadDailyTaskData(); });
}

void DailyTaskPanel::OnDisable() {
    // The text service is looked up and tested, as is the data manager, so the panel can be
    // disabled when either one is absent.
    if (auto* text = world().FindService<engine::Localization>()) text->OnLanguageChanged.Unsubscribe(this);
    if (DataManager::Exists()) DataManager::I().OnDailyQuestUpdate.Unsubscribe(this);
}

void DailyTaskPanel::Setup() {
    // Several entry points call this and any of them may come first, so the flag lets the wiring
    // and the warning below happen once only.
    if (isSetup) return;
    isSetup = true;
    for (int i = 0; i < static_cast<int>(dailyTaskList.size()); ++i) {
        DailyTaskItem* item = dailyTaskList[static_cast<std::size_t>(i)];
        if (item == nullptr) continue;
        // The row may not have woken yet, and without this call its BTN_CLAIM would still be null
        // and the row would be left without a listener.
        item->BindParts();
        if (item->BTN_CLAIM == nullptr) continue;
        // Old listeners go first, so that one press leads to a single OnClaim. The captured i is
        // the list index, which stays valid when the rows change places on screen.
        item->BTN_CLAIM->onClick.RemoveAllListeners();
        item->BTN_CLAIM->onClick.AddListener([this, i] { OnClaim(i); });
    }
    // A mismatch is not fatal: the extra rows or the extra missions are left out by RowCount. With
    // 8 rows and 10 missions the last two missions have no row.
    const ConfigDailyMission* table = ConfigDataManager::configDailyMission();
    const std::size_t rows = table != nullptr ? table->records.size() : 0;
    if (rows != dailyTaskList.size())
        engine::LogWarning("[DailyTaskPanel] " + std::to_string(dailyTaskList.size()) + " rows for " + std::to_string(rows) +
                           " missions: the panel shows the first " +
                           std::to_string(RowCount(static_cast<int>(dailyTaskList.size()))));
}

void DailyTaskPanel::Localize() {
    // OnEnable can get here before anything else has prepared the rows.
    Setup();
    for (int i = 0; i < RowCount(static_cast<int>(dailyTaskList.size())); ++i) {
        DailyTaskItem* item = dailyTaskList[static_cast<std::size_t>(i)];
        if (item == nullptr) continue;
        item->BindParts();
        const ConfigDailyMissionRecord& record = *Record(i);
        // The description is a text key whose translation takes the target as its argument, so it
        // has to be rebuilt for each language. The button labels are translated in
        // LoadDailyTaskData, which is why that call follows.
        SetText(item->LBL_TASK_DESCRIPTION, Localisation().Format(record.desciption, record.target));
    }
    (void)LoadDailyTaskData();
}

bool DailyTaskPanel::CheckDailyTask() {
    Setup();
    // Puts the panel straight into its closed state without a slide, and without calling onClosed
    // even if it was open. The result tells the caller whether a mission can be collected.
    open_ = false;
    if (panel != nullptr) {
        // A slide still running would go on moving the panel after it has been placed here, so it
        // is stopped first.
        world().Service<engine::TweenSystem>().KillTweensOf(panel);
        panel->SetAnchoredPosition({hidePosX, posY});
        panel->gameObject().SetActive(false);
    }
    if (objBgBlack != nullptr) objBgBlack->SetActive(false);
    return LoadDailyTaskData();
}

bool DailyTaskPanel::ReCheckDailyTask() {
    // Unlike CheckDailyTask this leaves the panel open or closed as it is and only refreshes its
    // content.
    Setup();
    return LoadDailyTaskData();
}

// ---------------------------------------------------------------- the rows

bool DailyTaskPanel::LoadDailyTaskData() {
    // The milestones depend on saved counts alone, so they are drawn even when the data manager
    // does not exist yet and the rows have to wait.
    OnShowProgressToday();
    if (!DataManager::Exists()) return false;
    DataManager& data = DataManager::I();
    bool collectable = false;
    DailyTaskItem* allRow = nullptr;
    for (int i = 0; i < RowCount(static_cast<int>(dailyTaskList.size())); ++i) {
        DailyTaskItem* item = dailyTaskList[static_cast<std::size_t>(i)];
        if (item == nullptr) continue;
        item->BindParts();
        const ConfigDailyMissionRecord& record = *Record(i);
        const DailyTaskData& task = data.GetDailyMission(static_cast<int>(record.idMission));
        const bool coin = record.reward_type == CurrencyType::MAREVE;
        // Coins show the amount scaled by the map, the same value Collect pays, while other
        // rewards show the table's number after an "x".
        SetText(item->LBL_REWARD, coin ? std::to_string(RewardValue(record)) : "x" + std::to_string(record.reward));
        if (item->img_Reward != nullptr) item->img_Reward->look = coin ? sprite_coin : sprite_gem;
        // Remembered and not moved here, because rows handled later in the loop may still be put
        // above it.
        if (record.idMission == TypeMission::ALL) allRow = item;
        const std::string target = std::to_string(record.target);
        std::string look;
        if (task.isClaimed_) {
            SetText(item->LBL_TASK_PROGRESS, target + "/" + target);
            SetText(item->LBL_CLAIM, UpperLocalized("Quest.Completed"));
            look = spriteButtonDefault;
            if (item->BTN_CLAIM != nullptr) item->BTN_CLAIM->SetInteractable(false);
            // Finished missions sink to the bottom, in table order among themselves, since each
            // one is placed after those before it.
            item->gameObject().SetAsLastSibling();
        } else {
            const bool reached = task.number_ >= record.target;
            // The number shown stops at the target: 7 done out of 5 reads "5/5", and 2 out of 5
            // reads "2/5".
            SetText(item->LBL_TASK_PROGRESS, (reached ? target : std::to_string(task.number_)) + "/" + target);
            SetText(item->LBL_CLAIM, UpperLocalized(reached ? "Chest.Collect" : "Heroes.Go"));
            look = reached ? spriteButtonCollect : spriteButtonDoing;
            // Switched on again explicitly, because the same row may have been disabled as claimed
            // during an earlier refresh.
            if (item->BTN_CLAIM != nullptr) item->BTN_CLAIM->SetInteractable(true);
            // Each reached row goes above the ones placed before it, so later records end up
            // higher: if rows 1 and 3 are both reached, row 3 stands above row 1.
            if (reached) item->gameObject().SetAsFirstSibling();
            collectable = collectable || reached;
            // The test on the target guards the division. A mission at 2 of 5 fills 0.4 of its
            // bar.
            if (item->imgProgress != nullptr && record.target > 0)
                item->imgProgress->fillAmount = static_cast<float>(task.number_) / static_cast<float>(record.target);
        }
        if (item->imgButton != nullptr) item->imgButton->look = look;
    }
    // The ALL mission heads the list whatever its state.
    if (allRow != nullptr) allRow->gameObject().SetAsFirstSibling();
    return collectable;
}

void DailyTaskPanel::OnClaim(int rowIndex) {
    const ConfigDailyMissionRecord* record = Record(rowIndex);
    // A row beyond the table has no record, so pressing its button does nothing.
    if (record == nullptr || !DataManager::Exists()) return;
    const DailyTaskData& task = DataManager::I().GetDailyMission(static_cast<int>(record->idMission));
    // An unfinished mission makes the button a shortcut: the panel closes first, which also runs
    // onClosed, and only then does the mission's screen open.
    if (!task.isClaimed_ && task.number_ < record->target) {
        AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
        Close();
        GoTo(record->eView);
        return;
    }
    AudioManager::I().PlaySound(MenuSoundIndex::CHOOSE);
    // The claim state is tested again before paying, so a repeated call for a collected mission
    // plays a sound and grants nothing.
    if (task.isClaimed_) return;
    Collect(*record);
}

void DailyTaskPanel::Collect(const ConfigDailyMissionRecord& record) {
    // The caller has to make sure that the mission is reached and unclaimed, since nothing is
    // checked here. The inner block ends the deferred save before the rows are refreshed.
    DataManager& data = DataManager::I();
    {
        // The mark, the counts and the reward the dialog credits are one save.
        DataManager::DeferSave oneSave(data);
        data.ClaimedDailyMission(static_cast<int>(record.idMission));
        // Every collected mission also advances the ALL mission, and the separate count saved
        // below feeds the milestone chests.
        data.UpdateDailyMission(TypeMission::ALL, 1);
        // Today's count goes up by one for each collection, whatever the reward: 4 becomes 5, and
        // the progress bar and ChestsReached follow from it. The ALL mission passes through here
        // as well and counts like the others.
        SetInt(kMissionAllKey, MissionsCollectedToday() + 1);
        switch (record.reward_type) {
            case CurrencyType::MAREVE:
                GrantTrade(std::make_shared<BuyMarevDialogParams>(RewardValue(record), true, kLocation), nullptr);
                break;
            case CurrencyType::GEM:
                GrantTrade(std::make_shared<GemDialogParams>(record.reward, true, kLocation), nullptr);
                break;
            default:
                engine::LogWarning("[DailyTaskPanel] mission " + record.desciption + " has a reward of no kind: it pays nothing");
                break;
        }
    }
    (void)LoadDailyTaskData();
}

void DailyTaskPanel::GoTo(EView target) {
    ViewManager& views = ViewManager::I();
    // Each target leads to a view, a dialog or a tab of one. Those that are views go through the
    // view manager's curtain, the rest are shown at once by the helpers or the dialog manager.
    switch (target) {
        case EView::CASINO: views.SwitchViewBehindCurtain(ViewIndex::CasinoView); break;
        case EView::CONVERT: ShowConvert(PopupConvert::kTabFragment); break;
        case EView::HEROES: views.SwitchViewBehindCurtain(ViewIndex::ShopView); break;
        case EView::TOURNAMENT: MenuView::OpenTournament(); break;
        case EView::CAMPAIGN: MenuView::OpenStory(); break;
        case EView::CHEST: ShowShop(PopupIapParams::TypePopup::CHEST); break;
        case EView::COIN: ShowShop(PopupIapParams::TypePopup::COINS); break;
        case EView::GEM: ShowShop(PopupIapParams::TypePopup::GEMS); break;
        case EView::LIFE: DialogManager::I().Show(DialogIndex::PopupLife); break;
        // Both rewards share one dialog. The flag has to be set before Show, which gets no
        // parameters, and it is written in both cases so that no value from an earlier visit is
        // left behind.
        case EView::ONLINE_REWARD:
        case EView::FREE_REWARD:
            OnlineAndFreeDialog::isShowFree = target == EView::FREE_REWARD;
            DialogManager::I().Show(DialogIndex::OnlineAndFreeDialog);
            break;
        case EView::SPLIT: ShowConvert(PopupConvert::kTabSplit); break;
        case EView::MERGE: ShowConvert(PopupConvert::kTabMerge); break;
        // A target without a case only leaves a warning. The panel has already been closed by
        // OnClaim at that point.
        default:
            engine::LogWarning("[DailyTaskPanel] no screen " + std::to_string(static_cast<int>(target)) + " to go to");
            break;
    }
}

// ---------------------------------------------------------------- milestones

void DailyTaskPanel::OnShowProgressToday() {
    // Both numbers come from the same saved count: the collected missions drive the text and the
    // bar, and the reached chests drive the icons.
    const int collected = MissionsCollectedToday();
    const int reached = ChestsReached();
    SetText(txtProgress, std::to_string(collected) + "/" + std::to_string(kMilestoneTarget));
    if (imgProgress != nullptr) {
        auto& tweens = world().Service<engine::TweenSystem>();
        // This runs on every refresh, so a fill still under way is stopped before a new one
        // starts. Otherwise two tweens would write to the same bar.
        tweens.KillTweensOf(imgProgress);
        // Past the target the bar stays full, whereas the text above goes on showing the real
        // count.
        const float fill = std::clamp(static_cast<float>(collected) / kMilestoneTarget, 0.0f, 1.0f);
        tweens.Fill(*imgProgress, fill, 1.0f).SetUpdate(true);
    }
    for (int i = 0; i < kChestCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Chest i needs i + 1 steps: with 2 reached, chests 0 and 1 count as reached and chest 2
        // does not.
        const bool isReached = reached >= i + 1;
        const bool done = ChestCollected(i);
        // A chest pulses only while it waits to be collected. The size tests here and below matter
        // because Awake fills these lists, and a refresh that comes earlier finds them empty.
        if (at < animRewardProgress.size() && animRewardProgress[at] != nullptr)
            animRewardProgress[at]->SetEnabled(isReached && !done);
        if (at < objProgressComplete.size() && objProgressComplete[at] != nullptr) objProgressComplete[at]->SetActive(done);
        // The open look stays once a chest is reached, collected or not. What marks it as
        // collected is the object switched on just above.
        if (at < imgIconProgress.size() && imgIconProgress[at] != nullptr)
            imgIconProgress[at]->look = isReached ? spriteIconProgressComplete[at] : spriteIconProgressDefault[at];
    }
}

void DailyTaskPanel::OnGetRewardProgress(int chest) {
    // The range is tested before the saved mark is read, so no key is built for a chest that does
    // not exist. With 2 chests reached, index 2 is refused, and a chest already collected is never
    // paid again.
    if (chest < 0 || chest >= kChestCount || chest >= ChestsReached() || ChestCollected(chest)) return;
    AudioManager::I().PlaySound(MenuSoundIndex::CHOOSE);
    {
        // The chest's mark and its reward are one save.
        DataManager::DeferSave oneSave(DataManager::I());
        SetInt(ChestKey(chest), 1);
        // The table is indexed by the same number as the button and the saved key, so reordering
        // its entries changes what each milestone pays.
        const Chest& reward = kChests[static_cast<std::size_t>(chest)];
        switch (reward.kind) {
            case ChestReward::Coins:
                GrantTrade(std::make_shared<BuyMarevDialogParams>(reward.value, true, kLocation), nullptr);
                break;
            case ChestReward::Gems:
                GrantTrade(std::make_shared<GemDialogParams>(reward.value, true, kLocation), nullptr);
                break;
            case ChestReward::CommonStone:
                // Which common stone it will be is drawn at the moment of collecting, and the
                // table only fixes how many.
                GrantTrade(std::make_shared<StoneDialogParams>(reward.value, GameManager::I().RandomStoneCommon(), true,
                                                               kLocation),
                           nullptr);
                break;
        }
    }
    // Redrawing the milestones is enough to stop the pulse and show the mark, as a chest changes
    // none of the mission rows.
    OnShowProgressToday();
}

// ---------------------------------------------------------------- open and close

void DailyTaskPanel::Open() {
    Setup();
    open_ = true;
    if (objBgBlack != nullptr) objBgBlack->SetActive(true);
    if (panel == nullptr) return;
    panel->gameObject().SetActive(true);
    // Taken from the current width at every opening, so it follows a resized panel: a width of 800
    // gives a shown position of -400.
    showPosX = -panel->rect().width / 2;
    (void)LoadDailyTaskData();
    SlideTo(showPosX, false);
}

void DailyTaskPanel::Close() {
    // Remembered before the flag is cleared, so onClosed runs once per opening and a Close on a
    // panel already closed does not report it again.
    const bool wasOpen = open_;
    open_ = false;
    walk_.Drop();
    // Forgotten along with the walk, so the first button focused after the next opening counts as
    // new and the list scrolls to it.
    lastFocused_ = nullptr;
    if (objBgBlack != nullptr) objBgBlack->SetActive(false);
    // An inactive panel needs no slide out. The null test is needed too, since SlideTo uses the
    // panel without checking it.
    if (panel != nullptr && panel->gameObject().activeSelf()) SlideTo(hidePosX, true);
    if (wasOpen && onClosed) onClosed();
}

void DailyTaskPanel::SlideTo(float x, bool hideAfter) {
    auto& tweens = world().Service<engine::TweenSystem>();
    // Opening again during a close must cancel that slide, or its last step would switch off a
    // panel that has just been shown.
    tweens.KillTweensOf(panel);
    engine::RectTransform* rect = panel;
    tweens.AnchorPosX(*panel, x, showTime).SetUpdate(true).OnComplete([rect, hideAfter] {
        // Hidden off the screen it would still take keys and, on a wide
        // screen, show an edge: it goes out of the tree until the next open.
        if (hideAfter) rect->gameObject().SetActive(false);
    });
}

// ---------------------------------------------------------------- the dump

void DailyTaskPanel::RegisterDumpSection(engine::World& world) {
    // The callback runs later, at each dump, and keeps a reference to the world, so the world has
    // to outlive the section.
    world.Service<engine::StateDump>().AddSection("missions", [&world] {
        nlohmann::ordered_json j;
        const ConfigDailyMission* table = ConfigDataManager::configDailyMission();
        // Until the data and the mission table are ready the section is an empty value, and none
        // of the calls below are made.
        if (!DataManager::Exists() || !DataManager::I().IsInitialised() || table == nullptr) return j;
        DataManager& data = DataManager::I();
        j["collectedToday"] = MissionsCollectedToday();
        // The list is filled completely before the next key is added to j: ordered_json keeps its
        // members in a vector, so adding a key can invalidate references to earlier ones. The same
        // holds for the missions list and the panel entry below.
        auto& chests = j["chests"] = nlohmann::ordered_json::array();
        for (int i = 0; i < kChestCount; ++i) chests.push_back({{"reached", ChestsReached() > i}, {"collected", ChestCollected(i)}});
        auto& missions = j["missions"] = nlohmann::ordered_json::array();
        // This walks the whole table and not only the rows on the panel, so missions without a row
        // are listed too.
        for (const ConfigDailyMissionRecord& record : table->records) {
            const DailyTaskData& task = data.GetDailyMission(static_cast<int>(record.idMission));
            missions.push_back({{"kind", static_cast<int>(record.idMission)},
                                {"number", task.number_},
                                {"target", record.target},
                                {"claimed", task.isClaimed_},
                                {"reward", RewardValue(record)},
                                {"gems", record.reward_type == CurrencyType::GEM}});
        }
        // The flag lets the search find a panel that is switched off as well, and the break at the
        // end keeps to the first one found.
        for (DailyTaskPanel* panel : world.FindObjectsOfType<DailyTaskPanel>(true)) {
            auto& shown = j["panel"];
            // The two values can differ: during the slide out the panel already counts as closed
            // while its object is still active.
            shown["open"] = panel->IsOpen();
            shown["onScreen"] = panel->panel != nullptr && panel->panel->gameObject().activeInHierarchy();
            // The rows top to bottom: each one's mission kind and button text.
            std::vector<std::pair<int, nlohmann::ordered_json>> rows;
            for (int i = 0; i < RowCount(static_cast<int>(panel->dailyTaskList.size())); ++i) {
                const DailyTaskItem* item = panel->dailyTaskList[static_cast<std::size_t>(i)];
                if (item == nullptr) continue;
                // Each entry is paired with its sibling index, because dailyTaskList keeps the
                // table's order while LoadDailyTaskData moves the rows on screen.
                rows.emplace_back(item->gameObject().GetSiblingIndex(),
                                  nlohmann::ordered_json{{"kind", static_cast<int>(panel->Record(i)->idMission)},
                                                         {"progress", item->LBL_TASK_PROGRESS != nullptr ? item->LBL_TASK_PROGRESS->text : ""},
                                                         {"reward", item->LBL_REWARD != nullptr ? item->LBL_REWARD->text : ""},
                                                         {"button", item->LBL_CLAIM != nullptr ? item->LBL_CLAIM->text : ""}});
            }
            // Only the index is compared, which is enough as rows under one parent have different
            // ones, and the JSON values need no ordering.
            std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            auto& list = shown["rows"] = nlohmann::ordered_json::array();
            for (auto& row : rows) list.push_back(std::move(row.second));
            break;
        }
        return j;
    });
}

// ---------------------------------------------------------------- every frame

void DailyTaskPanel::Update() {
    // The countdown is rewritten every frame, and it reads zeros while there is no current user.
    if (txtTimerReset != nullptr) {
        auto user = CurrentUser::main();
        txtTimerReset->text =
            Localisation().Format("Online.Warning", user != nullptr ? user->_OnedaySchedule.GetTimerMinutesAndHourAndSecond()
                                                                    : std::string("00:00:00"));
    }
    // Called even while the panel is closed: StepKeys works out for itself whether the walk is
    // blocked.
    StepKeys();
}

// Arrows, Enter and the gamepad walk the panel's buttons while it is up and
// nothing covers it; the list scrolls to the row that takes the focus.
void DailyTaskPanel::StepKeys() {
    if (panel == nullptr) return;
    const bool covered = DialogFocus::FocusRoot() != nullptr;
    // The panel takes keys only when the view that holds it is the current one and no switch is
    // under way. The comparison by address means that this object has to be a direct child of the
    // view.
    const bool onScreen = ViewManager::Exists() && ViewManager::I().IsIdle() &&
                          ViewManager::I().currentView() != nullptr &&
                          &ViewManager::I().currentView()->gameObject() == gameObject().parent();
    // Handed to the walk instead of returning early, so the walk is told in each frame that it may
    // not act.
    const bool blocked = !open_ || covered || !onScreen || !panel->gameObject().activeInHierarchy();
    // The walk starts on the highest row that can be collected, else on the top row.
    engine::Button* first = nullptr;
    int firstAt = 0;
    for (int i = 0; i < RowCount(static_cast<int>(dailyTaskList.size())); ++i) {
        DailyTaskItem* item = dailyTaskList[static_cast<std::size_t>(i)];
        if (item == nullptr || item->BTN_CLAIM == nullptr) continue;
        const ConfigDailyMissionRecord& record = *Record(i);
        const DailyTaskData& task = DataManager::I().GetDailyMission(static_cast<int>(record.idMission));
        const bool collectable = !task.isClaimed_ && task.number_ >= record.target;
        // Subtracting 1000 puts every collectable row ahead of the others while keeping their
        // order: one at position 4 scores -996 and beats the top row's 0, but loses to a
        // collectable one at position 1 with -999. This works for lists shorter than 1000 rows.
        const int at = item->gameObject().GetSiblingIndex() - (collectable ? 1000 : 0);
        if (first == nullptr || at < firstAt) first = item->BTN_CLAIM, firstAt = at;
    }
    // Without any usable row button the preferred start is null.
    walk_.Step(world(), panel->gameObject(), blocked, {first});
    engine::Button* focused = walk_.focused();
    // The list scrolls only when the focus moves to another button. Doing it every frame would
    // pull the list back whenever the player scrolled it by hand.
    if (focused == lastFocused_ || focused == nullptr) return;
    lastFocused_ = focused;
    if (scroll == nullptr) return;
    // The row is found by its button, and SnapTo gets its place on screen, not its place in
    // dailyTaskList. A focused button outside the rows, such as the close button, matches nothing
    // and leaves the list where it is.
    for (DailyTaskItem* item : dailyTaskList)
        if (item != nullptr && item->BTN_CLAIM == focused) scroll->SnapTo(item->gameObject().GetSiblingIndex());
}

}  // namespace game
