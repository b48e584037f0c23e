/*
 * Drives one cell of the online-gift row or of the video row that follows it. The state is worked
 * out from the stored counters, the collected flags and the online clock; OnShow draws it,
 * OnUpdate runs the countdown, and a press leads to OnCollect or OnCollectVideo. Both collects
 * test the stored state again rather than trust the drawn one, then record the gift and pay it
 * under one deferred save.
 */
#include "game/rewards/ItemOnlineReward.h"

#include <algorithm>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/fx/ScalePulse.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/serial/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/ConfigDailyMission.h"
#include "game/core/DataManager.h"
#include "game/core/TrueTime.h"
#include "game/rewards/GiftDesign.h"
#include "game/services/AdsManager.h"

namespace game {
namespace {

using State = ItemOnlineReward::ItemState;

int OnlineSeconds() {
    const TrueTime* clock = TrueTime::main();
    return clock != nullptr ? clock->time_get_online_reward : 0;
}

bool VideoCollected(int j) {
    return engine::PlayerPrefs::GetInt(gifts::kVideoCollectedKey + std::to_string(j), 0) == 1;
}

// The rows differ in length, so both are viewed as spans. The pointer leads into the constant
// tables and outlives the span; an index outside the row gives null.
const gifts::OnlineCell* Cell(bool video, int i) {
    const auto& row = video ? std::span<const gifts::OnlineCell>(gifts::kVideoRow)
                            : std::span<const gifts::OnlineCell>(gifts::kOnlineRow);
    if (i < 0 || i >= static_cast<int>(row.size())) return nullptr;
    return &row[static_cast<std::size_t>(i)];
}

// What a collect of that kind pays through the grant dialog, with its bonus-video offer.
void Pay(const gifts::OnlineCell& cell, bool isX2) {
    // The amount is worked out at the moment of payment, from the chapter reached by then.
    const int value = gifts::OnlineValue(cell.currencyType, cell.baseValue, DataManager::I().MapCurrent());
    if (!gifts::GrantGift(cell.currencyType, value, isX2, ItemOnlineReward::kLocation))
        engine::LogWarning("[ItemOnlineReward] a gift of a kind with no grant: recorded, nothing paid");
}

}  // namespace

void ItemOnlineReward::Awake() {
    engine::Bind(*this, imageBG, "");
    engine::Bind(*this, imgArrow, "Arrow");
    engine::Bind(*this, imgIcon, "Icon");
    engine::Bind(*this, objCollect, "Collect");
    engine::Bind(*this, objTimer, "Timer");
    engine::Bind(*this, txtTimer, "Timer");
    engine::Bind(*this, txtValue, "Value");
    engine::Bind(*this, skeletonGraphic, "Icon");
    engine::Button* button = nullptr;
    // isVideo and index are read at the press, so they may be set after Awake.
    if (engine::Bind(*this, button, ""))
        button->onClick.AddListener([this] { isVideo ? OnCollectVideo(index) : OnCollect(index); });
}

int ItemOnlineReward::Value() const {
    return gifts::OnlineValue(currencyType, baseValue, DataManager::Exists() ? DataManager::I().MapCurrent() : 0);
}

// With counter 2, cells 0 to 2 are collected, cell 3 counts down until 240 seconds are reached and
// then waits to be collected, and cell 4 onwards wait for their turn. Needs a live DataManager.
ItemOnlineReward::ItemState ItemOnlineReward::OnlineState(int i) {
    const int counter = DataManager::I().get_online_reward_counter();
    if (i <= counter) return State::COLLECTED;
    if (i == counter + 1) return OnlineSeconds() < gifts::kOnlineGiftSeconds ? State::TIMER_COUNTDOWN : State::WAIT_COLLECT;
    return State::WAIT_COUNTDOWN;
}

// Walks the row in order, because each cell depends on the one before; cells after the break keep
// the WAIT_COUNTDOWN they were filled with. With online counter 1, a video counter of at most 1
// and only video 0 collected, the states are COLLECTED, WAIT_COLLECT, then WAIT_COUNTDOWN.
std::vector<ItemOnlineReward::ItemState> ItemOnlineReward::VideoStates(int cells) {
    const DataManager& data = DataManager::I();
    const int counter = data.get_online_reward_counter();
    std::vector<State> states(static_cast<std::size_t>(std::max(cells, 0)), State::WAIT_COUNTDOWN);
    for (int j = 0; j < cells; ++j) {
        // A video gift follows the one before it: the rest wait.
        if (j > 0 && !VideoCollected(j - 1)) break;
        State s;
        // While online cell j is still uncollected, the video cell mirrors its state and so shares
        // its countdown.
        if (VideoCollected(j)) s = State::COLLECTED;
        else if (counter < j) s = OnlineState(j);
        else if (counter < data.get_online_reward_counter_video()) s = OnlineState(j);
        else s = State::WAIT_COLLECT;
        states[static_cast<std::size_t>(j)] = s;
    }
    return states;
}

ItemOnlineReward::ItemState ItemOnlineReward::VideoState(int j) {
    if (j < 0 || j >= static_cast<int>(gifts::kVideoRow.size())) return State::WAIT_COUNTDOWN;
    // Cell j needs the cells before it, so j + 1 states are computed and the last is taken.
    return VideoStates(j + 1)[static_cast<std::size_t>(j)];
}

void ItemOnlineReward::OnShow(ItemState state) {
    itemState = state;
    const auto s = static_cast<std::size_t>(state);
    if (imageBG != nullptr && s < spritesBG.size()) imageBG->look = spritesBG[s];
    if (imgArrow != nullptr)
        imgArrow->look = state == State::TIMER_COUNTDOWN || state == State::WAIT_COLLECT ? sprite1 : sprite2;
    if (objCollect != nullptr) objCollect->SetActive(state == State::WAIT_COLLECT);
    if (objTimer != nullptr) objTimer->SetActive(state == State::TIMER_COUNTDOWN || state == State::WAIT_COUNTDOWN);
    if (txtValue != nullptr) txtValue->text = "x" + std::to_string(Value());
    if (skeletonGraphic != nullptr) skeletonGraphic->SetEnabled(state == State::TIMER_COUNTDOWN);
}

void ItemOnlineReward::OnUpdate() {
    if (itemState == State::WAIT_COUNTDOWN) {
        // This text is kOnlineGiftSeconds (240) written out; change the two together.
        if (txtTimer != nullptr) txtTimer->text = "04:00";
        return;
    }
    if (itemState != State::TIMER_COUNTDOWN) return;
    // After 75 seconds 165 are left, shown as 02:45. At zero OnShow changes itemState, so later
    // updates return early.
    const int left = gifts::kOnlineGiftSeconds - OnlineSeconds();
    if (txtTimer != nullptr) txtTimer->text = engine::Format("{0:00}:{1:00}", std::max(left, 0) / 60, std::max(left, 0) % 60);
    if (left <= 0) OnShow(State::WAIT_COLLECT);
}

void ItemOnlineReward::OnCollect(int i) {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    const gifts::OnlineCell* cell = Cell(false, i);
    if (cell != nullptr && OnlineState(i) == State::WAIT_COLLECT) {
        DataManager& data = DataManager::I();
        // The day's counter, the clock's restart, the mission and the gift: one save.
        DataManager::DeferSave oneSave(data);
        // Storing i marks this cell collected and makes i + 1 the next to count down, which is why
        // the clock restarts along with it.
        data.saveData.get_online_reward_counter_ = i;
        data.SaveGameData();
        TrueTime::OnResetTimeGetRewardOnline();
        data.UpdateDailyMission(ConfigDailyMissionRecord::TypeMission::ONLINE_GIFT, 1);
        // Coins, gems and stones offer the bonus video; epic keys do not.
        Pay(*cell, cell->currencyType != CurrencyType::KEY_EPIC && cell->currencyType != CurrencyType::KEY_COMMON);
    }
    // Runs even when nothing was collected, so a stale cell is redrawn from the stored state.
    OnShow(OnlineState(i));
}

void ItemOnlineReward::OnCollectVideo(int j) {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    if (Cell(true, j) != nullptr && VideoState(j) == State::WAIT_COLLECT) {
        engine::Ref<ItemOnlineReward> self(this);
        AdsManager::I().ShowRewardBasedVideo(kLocation, [self, j](bool rewarded) {
            const gifts::OnlineCell* cell = Cell(true, j);
            // Tested again: the day may have turned, or the gift been taken, while the video played.
            if (!rewarded || cell == nullptr || VideoState(j) != State::WAIT_COLLECT) return;
            DataManager& data = DataManager::I();
            DataManager::DeferSave oneSave(data);
            ++data.saveData.get_online_reward_counter_video_;
            // VideoCollected reads this flag, so it must be set before the redraw below, and it is
            // what lets video j + 1 leave its wait.
            engine::PlayerPrefs::SetInt(gifts::kVideoCollectedKey + std::to_string(j), 1);
            data.SaveGameData();
            data.UpdateDailyMission(ConfigDailyMissionRecord::TypeMission::ONLINE_GIFT, 1);
            Pay(*cell, false);
            if (self) self->OnShow(VideoState(j));
        });
    }
    // Does not wait for the video: it draws whatever is stored now, and the callback redraws after
    // a payment.
    OnShow(VideoState(j));
}

}  // namespace game
