#include "game/modes/WinRewards.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include <string>
#include "game/battle/TutorialScene.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameTypes.h"
#include "game/modes/SelectMapView.h"
#include "game/services/AnalyticsManager.h"

namespace game {

int WinRewards::countWin = 0;

namespace {
constexpr int kLastLevel = kLevelsPerChapter - 1;
constexpr int kLastChapter = kChapterCount - 1;
constexpr int kRatingCounterMax = 11;
constexpr int kTutorialGems = 10;
constexpr int kTutorialFragments = 2;
constexpr int kBossGems = 5;

bool IsBossLevel(int level) { return level == 4 || level == 9 || level == kLastLevel; }
}  // namespace

WinRewards::Advance WinRewards::NextSelection(int level, int map, int dif) {
    Advance next{level, map, false};
    if (level < kLastLevel) {
        next.level = level + 1;
        return next;
    }
    // The chapter's last level: back to the chapter view; on easy the story
    // goes on in the next chapter, and after the last chapter the target
    // stands one past it (the track is finished, and the hard track's last
    // chapter opens).
    next.backToWorldMap = true;
    if (dif == 0 && map <= kLastChapter) {
        next.level = 0;
        next.map = map + 1;
    }
    return next;
}

std::array<bool, 3> WinRewards::Stars(float fightSeconds, int health, int maxHealth, bool tutorial) {
    return {true, tutorial || fightSeconds < kFastFightSeconds, health > maxHealth / 2};
}

const char* WinRewards::Label(Multiplier m) {
    switch (m) {
        case Multiplier::X2: return "X2";
        case Multiplier::X3: return "X3";
        case Multiplier::X5: return "X5";
    }
    return "X2";
}

WinRewards::Rewards WinRewards::Compute(int level, int map, int dif, bool tutorial, int wins,
                                        const std::function<int()>& pickHero) {
    Rewards r;
    if (tutorial) {
        r.coins = AnalyticsManager::instance().remote.base_CoinWin();
        r.gems = kTutorialGems;
        r.fragments = kTutorialFragments;
        r.hero = 0;
        r.firstWin = true;
        r.multiplier = Multiplier::X2;
    } else {
        GameManager& game = GameManager::I();
        const bool completed = DataManager::I().GetCompletedLevel(level, dif, map);
        r.coins = game.GetCoinReward(level, map);
        r.gems = !completed && IsBossLevel(level) ? kBossGems : 0;
        r.firstWin = !completed;
        if (r.firstWin) {
            r.fragments = game.GetHeroReward(level, map);
            r.hero = pickHero ? pickHero() : game.RandomHero();
            r.multiplier = wins > 2 ? Multiplier::X3 : Multiplier::X2;
        } else {
            r.multiplier = Multiplier::X5;
        }
    }
    const float patrol = DataManager::I().GetTalentValue(ETalent::PATROL_EARNINGS);
    r.coins += static_cast<int>(patrol * static_cast<float>(r.coins));
    return r;
}

WinRewards::Extra WinRewards::Multiply(Rewards& shown) {
    // What was already paid counts as one share: the video pays the rest.
    const int factor = shown.multiplier == Multiplier::X2 ? 2 : shown.multiplier == Multiplier::X3 ? 3 : 5;
    const Extra extra{shown.coins * (factor - 1), shown.gems * (factor - 1)};
    shown.coins *= factor;
    shown.gems *= factor;
    // A replay pays no fragments, so X5 has none to multiply.
    if (shown.multiplier != Multiplier::X5) shown.fragments *= factor;
    return extra;
}

void WinRewards::Open(float fightSeconds, int health, int maxHealth, Hooks hooks) {
    hooks_ = std::move(hooks);
    DataManager& data = DataManager::I();
    if (!hooks_.payCoins) hooks_.payCoins = [&data](int v) { data.AddMarev(v, "PopupWin"); };
    if (!hooks_.payGems) hooks_.payGems = [&data](int v) { data.AddDiamond(v, "PopupWin"); };
    ++countWin;
    tutorial_ = TutorialScene::isTutorial();
    dif_ = GameManager::I().dif();
    levelCurrent_ = 0;
    mapCurrent_ = 0;
    if (!tutorial_) {
        // The rewards belong to the level that was won: copy it before the selection moves on.
        levelCurrent_ = SelectMapView::LevelSelected();
        mapCurrent_ = SelectMapView::MapSelected();
        const Advance next = NextSelection(levelCurrent_, mapCurrent_, dif_);
        backToWorldMap_ = next.backToWorldMap;
        // The selection stays on a chapter that has a card and a map: past
        // the last chapter it rests on the last level of the last one.
        const bool finished = next.map > kLastChapter;
        SelectMapView::SetLevelSelected(finished ? kLastLevel : next.level);
        SelectMapView::SetMapSelected(finished ? kLastChapter : next.map);
        if (dif_ == 0) {
            if (next.map > data.MapCurrent()) {
                data.SetMapCurrent(next.map);
                data.SetLevelCurrent(next.level);
            } else if (next.map == data.MapCurrent() && next.level > data.LevelCurrent()) {
                data.SetLevelCurrent(next.level);
            }
        } else {
            if (next.map > data.MapHardCurrent()) {
                data.SetMapHardCurrent(next.map);
                data.SetLevelHardCurrent(next.level);
            } else if (next.map == data.MapHardCurrent() && next.level > data.LevelHardCurrent()) {
                data.SetLevelHardCurrent(next.level);
            }
        }
        if (!finished && data.OnGetUnlockLevel(next.level, dif_, next.map) == 0)
            data.OnUnlockedLevel(next.level, dif_, next.map);
    }
    engine::LogInfo("Level Current = " + std::to_string(levelCurrent_));
    stars_ = Stars(fightSeconds, health, maxHealth, tutorial_);
    shown_ = Compute(levelCurrent_, mapCurrent_, dif_, tutorial_, countWin, hooks_.pickHero);
    if (shown_.coins > 0) hooks_.payCoins(shown_.coins);
    if (shown_.gems > 0) hooks_.payGems(shown_.gems);
    showRate_ = !tutorial_ && data.saveData.ratingCounter_ <= kRatingCounterMax && IsBossLevel(levelCurrent_);
}

bool WinRewards::BeginX2() {
    if (!CanChoose()) return false;
    videoPending_ = true;
    return true;
}

void WinRewards::OnVideoResult(bool rewarded) {
    if (!videoPending_) return;
    videoPending_ = false;
    if (!rewarded) return;
    chosen_ = true;
    const Extra extra = Multiply(shown_);
    if (extra.coins > 0) hooks_.payCoins(extra.coins);
    if (extra.gems > 0) hooks_.payGems(extra.gems);
    countWin = 0;
}

bool WinRewards::NoThanks() {
    if (!CanChoose()) return false;
    chosen_ = true;
    return true;
}

bool WinRewards::CountStar(int i, bool* chestFull) {
    if (chestFull != nullptr) *chestFull = false;
    if (i < 0 || i > 2 || !stars_[static_cast<std::size_t>(i)]) return false;
    DataManager& data = DataManager::I();
    if (data.GetStarLevel(levelCurrent_, dif_, mapCurrent_, i) == 1) return false;
    // Marked before it is counted: a crash in between loses nothing and
    // cannot count the star a second time. The tutorial fight writes no
    // progress keys.
    if (!tutorial_) data.SetStarLevel(levelCurrent_, dif_, mapCurrent_, i);
    const int count = std::min(data.StarReward() + 1, kStarsPerChest);
    data.SetStarReward(count);
    if (chestFull != nullptr) *chestFull = count >= kStarsPerChest;
    return true;
}

void WinRewards::StarChestOpened() { DataManager::I().SetStarReward(0); }

bool WinRewards::TakeSaleOffer() const {
    const int counter = engine::PlayerPrefs::GetInt(kSaleCounterKey, 0) + 1;
    engine::PlayerPrefs::SetInt(kSaleCounterKey, counter);
    if (showRate_ || counter <= AnalyticsManager::instance().remote.ShowPackInGame()) return false;
    engine::PlayerPrefs::SetInt(kSaleCounterKey, 0);
    return true;
}

void WinRewards::Claim() {
    if (claimed_) return;
    claimed_ = true;
    DataManager& data = DataManager::I();
    if (!tutorial_) {
        for (int i = 0; i < 3; ++i) {
            if (stars_[static_cast<std::size_t>(i)]) data.SetStarLevel(levelCurrent_, dif_, mapCurrent_, i);
        }
        data.SetCompletedLevel(levelCurrent_, dif_, mapCurrent_);
    }
    data.ClearCacheLevelWin();
}

}  // namespace game
