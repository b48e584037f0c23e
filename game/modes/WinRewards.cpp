/*
 * Turns a won story fight into payments and saved progress. Open moves the selection and the track
 * on, works out stars and reward and pays at once; a rewarded video later pays the rest of the
 * multiplied sum, and Claim counts the stars and completes the level. Compute tells a first win by
 * the level's completed flag, so it has to run before SetCompletedLevel. CreditPendingWin goes the
 * same way from the saved WinCache, whose paid mark keeps the track and the reward from being
 * handled again. Writes that belong together sit under one DeferSave.
 */
#include "game/modes/WinRewards.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include <string>
#include "game/battle/TutorialScene.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameTypes.h"
#include "game/core/WinCache.h"
#include "game/modes/SelectMapView.h"
#include "game/rewards/RewardParams.h"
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

// Levels count from 0, so the bosses are the chapter's fifth, tenth and last levels.
bool IsBossLevel(int level) { return level == 4 || level == 9 || level == kLastLevel; }
}  // namespace

// Winning level 3 of map 2 selects level 4 of map 2 on any track. Winning kLastLevel of map 2 on
// easy selects level 0 of map 3, as long as map 2 is not the last chapter.
WinRewards::Advance WinRewards::NextSelection(int level, int map, int dif) {
    Advance next{level, map, false};
    if (level < kLastLevel) {
        next.level = level + 1;
        return next;
    }
    // The chapter's last level: back to the chapter view; on easy the story
    // goes on in the next chapter, unless this was the last one.
    next.backToWorldMap = true;
    // When this does not hold, level and map stay those just won, so the same last level remains
    // selected.
    if (dif == 0 && map < kLastChapter) {
        next.level = 0;
        next.map = map + 1;
    }
    return next;
}

std::array<bool, 3> WinRewards::Stars(float fightSeconds, int health, int maxHealth, bool tutorial) {
    // Both comparisons are strict: exactly 180 seconds misses the second star. The half is an
    // integer division, so with a maximum of 101 the bar is 50 and 51 health earns the third star,
    // while 50 does not.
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

// Only works the reward out; Pay does the crediting. A replay keeps the defaults of no fragments
// and hero -1, which Pay reads as nothing to add.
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
        // DataManager takes level, dif, map, while this class passes level, map, dif. All are
        // ints, so a swapped pair compiles without complaint.
        const bool completed = DataManager::I().GetCompletedLevel(level, dif, map);
        r.coins = game.GetCoinReward(level, map);
        r.gems = !completed && IsBossLevel(level) ? kBossGems : 0;
        r.firstWin = !completed;
        if (r.firstWin) {
            r.fragments = game.GetHeroReward(level, map);
            r.hero = pickHero ? pickHero() : game.RandomHero();
            // Open raises countWin before it calls here, so the third win since the last
            // multiplier video is the first to offer X3.
            r.multiplier = wins > 2 ? Multiplier::X3 : Multiplier::X2;
        } else {
            r.multiplier = Multiplier::X5;
        }
    }
    const float patrol = DataManager::I().GetTalentValue(ETalent::PATROL_EARNINGS);
    // The talent is a fraction of the coins and its product is cut to a whole number: 0.15 on 130
    // coins is 19.5, adds 19 and pays 149. The tutorial's coins get it too.
    r.coins += static_cast<int>(patrol * static_cast<float>(r.coins));
    return r;
}

// `shown` must hold the amounts already paid, and each call multiplies them again. With X3 and 100
// coins the extra is 200 and `shown` ends at 300.
WinRewards::Extra WinRewards::Multiply(Rewards& shown) {
    // What was already paid counts as one share: the video pays the rest.
    const int factor = shown.multiplier == Multiplier::X2 ? 2 : shown.multiplier == Multiplier::X3 ? 3 : 5;
    Extra extra{shown.coins * (factor - 1), shown.gems * (factor - 1), 0};
    shown.coins *= factor;
    shown.gems *= factor;
    // A replay pays no fragments, so X5 has none to multiply.
    if (shown.multiplier != Multiplier::X5) {
        extra.fragments = shown.fragments * (factor - 1);
        shown.fragments *= factor;
    }
    return extra;
}

// Progress is compared by map first and by level only within the same map, so replaying an old
// level never moves it back. With the track at map 2, level 5, winning the last level of map 1
// gives map 2, level 0, and nothing is lowered.
WinRewards::Advance WinRewards::AdvanceTrack(int level, int map, int dif) {
    DataManager& data = DataManager::I();
    const Advance next = NextSelection(level, map, dif);
    if (dif == 0) {
        if (next.map > data.MapCurrent()) {
            data.SetMapCurrent(next.map);
            data.SetLevelCurrent(next.level);
        } else if (next.map == data.MapCurrent() && next.level > data.LevelCurrent()) {
            data.SetLevelCurrent(next.level);
        }
    } else if (dif == 1) {
        if (next.map > data.MapHardCurrent()) {
            data.SetMapHardCurrent(next.map);
            data.SetLevelHardCurrent(next.level);
        } else if (next.map == data.MapHardCurrent() && next.level > data.LevelHardCurrent()) {
            data.SetLevelHardCurrent(next.level);
        }
    }
    // Writes the unlock only while the stored value is 0, so a level unlocked earlier is left
    // alone.
    if (data.OnGetUnlockLevel(next.level, dif, next.map) == 0) data.OnUnlockedLevel(next.level, dif, next.map);
    return next;
}

// The payment hooks are called without a check, and an empty std::function throws when called, so
// they must have gone through WithDefaults. Hero 0 is a real hero; only a negative index means
// none.
void WinRewards::Pay(const Rewards& rewards, const Hooks& hooks) {
    if (rewards.coins > 0) hooks.payCoins(rewards.coins);
    if (rewards.gems > 0) hooks.payGems(rewards.gems);
    if (rewards.hero >= 0 && rewards.fragments > 0)
        DataManager::I().AddFragment(rewards.hero, rewards.fragments, kPayLocation);
}

// An unset pickHero stays empty here because Compute itself falls back to RandomHero.
WinRewards::Hooks WinRewards::WithDefaults(Hooks hooks) {
    if (!hooks.payCoins) hooks.payCoins = [](int v) { DataManager::I().AddMarev(v, kPayLocation); };
    if (!hooks.payGems) hooks.payGems = [](int v) { DataManager::I().AddDiamond(v, kPayLocation); };
    return hooks;
}

// Does not reset the choice, video or claim flags, so each showing needs a fresh object.
void WinRewards::Open(float fightSeconds, int health, int maxHealth, Hooks hooks) {
    hooks_ = WithDefaults(std::move(hooks));
    DataManager& data = DataManager::I();
    // The track, the reward and the pending win's mark: one save, so a game
    // ended at any later moment has all of it and the menu credits none again.
    DataManager::DeferSave oneSave(data);
    ++countWin;
    tutorial_ = TutorialScene::isTutorial();
    dif_ = GameManager::I().dif();
    levelCurrent_ = 0;
    mapCurrent_ = 0;
    if (!tutorial_) {
        // The rewards belong to the level that was won: copy it before the selection moves on.
        levelCurrent_ = SelectMapView::LevelSelected();
        mapCurrent_ = SelectMapView::MapSelected();
        const Advance next = AdvanceTrack(levelCurrent_, mapCurrent_, dif_);
        backToWorldMap_ = next.backToWorldMap;
        SelectMapView::SetLevelSelected(next.level);
        SelectMapView::SetMapSelected(next.map);
    }
    engine::LogInfo("Level Current = " + std::to_string(levelCurrent_));
    stars_ = Stars(fightSeconds, health, maxHealth, tutorial_);
    shown_ = Compute(levelCurrent_, mapCurrent_, dif_, tutorial_, countWin, hooks_.pickHero);
    Pay(shown_, hooks_);
    if (!tutorial_) {
        WinCache pending = data.GetCacheLevelWin();
        // Only a record of this very level, map and track is marked. Marking another one would
        // make CreditPendingWin skip a reward that was never paid.
        if (pending.isWin && pending.level == levelCurrent_ && pending.map == mapCurrent_ && pending.dif == dif_) {
            pending.paid = true;
            data.CacheLevelWin(pending);
        } else if (pending.isWin) {
            engine::LogWarning("[PopupWin] the pending win is of another level (" + std::to_string(pending.level) +
                               "/" + std::to_string(pending.map) + "): left as it is");
        }
    }
    showRate_ = !tutorial_ && data.saveData.ratingCounter_ <= kRatingCounterMax && IsBossLevel(levelCurrent_);
}

// The pending flag closes both buttons until OnVideoResult arrives.
bool WinRewards::BeginX2() {
    if (!CanChoose()) return false;
    videoPending_ = true;
    return true;
}

void WinRewards::OnVideoResult(bool rewarded) {
    // Clearing the flag before paying means that a second result for the same video is ignored.
    if (!videoPending_) return;
    videoPending_ = false;
    if (!rewarded) return;
    chosen_ = true;
    DataManager::DeferSave oneSave(DataManager::I());
    const Extra extra = Multiply(shown_);
    if (extra.coins > 0) hooks_.payCoins(extra.coins);
    if (extra.gems > 0) hooks_.payGems(extra.gems);
    if (shown_.hero >= 0 && extra.fragments > 0) DataManager::I().AddFragment(shown_.hero, extra.fragments, kPayLocation);
    // The count starts over, so X3 is offered again only on the third win after this one.
    countWin = 0;
}

bool WinRewards::NoThanks() {
    if (!CanChoose()) return false;
    chosen_ = true;
    return true;
}

bool WinRewards::CountStar(int i, std::shared_ptr<RewardParams>* chest) {
    return CountStar(stars_, i, levelCurrent_, mapCurrent_, dif_, tutorial_, chest);
}

bool WinRewards::CountStar(const std::array<bool, 3>& stars, int i, int level, int map, int dif, bool tutorial,
                           std::shared_ptr<RewardParams>* chest) {
    // Emptied before any early return, so the caller never sees cards from a previous call.
    if (chest != nullptr) chest->reset();
    if (i < 0 || i > 2 || !stars[static_cast<std::size_t>(i)]) return false;
    DataManager& data = DataManager::I();
    if (data.GetStarLevel(level, dif, map, i) == 1) return false;
    // The star's flag, its count and a chest it fills are one save: a game
    // ended at any moment neither loses the star nor counts it twice. The
    // tutorial fight writes no progress keys.
    DataManager::DeferSave oneSave(data);
    if (!tutorial) data.SetStarLevel(level, dif, map, i);
    // With 13 stars stored the new count 14 is saved. With 14 stored it reaches 15, which is not
    // saved: GrantStarChest puts the count at 0 instead.
    const int count = data.StarReward() + 1;
    if (count >= kStarsPerChest) {
        std::shared_ptr<RewardParams> cards = GrantStarChest();
        if (chest != nullptr) *chest = std::move(cards);
    } else {
        data.SetStarReward(count);
    }
    return true;
}

// Stars that the popup already counted carry their flag and are skipped. A chest filled here is
// still credited; only its cards to show are dropped.
void WinRewards::CountStars(const std::array<bool, 3>& stars, int level, int map, int dif, bool tutorial) {
    for (int i = 0; i < 3; ++i) (void)CountStar(stars, i, level, map, dif, tutorial, nullptr);
}

std::shared_ptr<RewardParams> WinRewards::GrantStarChest() {
    DataManager& data = DataManager::I();
    DataManager::DeferSave oneSave(data);
    auto cards = std::make_shared<RewardParams>();
    cards->OnGetEpicData2();
    cards->CreditAll();
    data.SetStarReward(0);
    engine::LogInfo("[PopupWin] star chest granted: " + std::to_string(cards->listData.size()) + " cards credited");
    return cards;
}

std::shared_ptr<RewardParams> WinRewards::GrantFullStarChest() {
    if (DataManager::I().StarReward() < kStarsPerChest) return nullptr;
    return GrantStarChest();
}

// Const for the object, yet it writes the preferences, so call it once per win. If ShowPackInGame
// gives 3, the first three calls return false and the fourth returns true and restarts the count.
// A call held back by the rating prompt keeps its raised counter, so the offer can follow on the
// next one.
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
    DataManager::DeferSave oneSave(data);
    if (!tutorial_) {
        CountStars(stars_, levelCurrent_, mapCurrent_, dif_, false);
        // Must come after Open has run Compute: once the flag is set, the same win would be paid
        // as a replay.
        data.SetCompletedLevel(levelCurrent_, dif_, mapCurrent_);
    }
    data.ClearCacheLevelWin();
}

void WinRewards::CreditPendingWin() {
    DataManager& data = DataManager::I();
    // Held by value, so the log line at the end can still read it after the stored record is
    // cleared.
    const WinCache win = data.GetCacheLevelWin();
    if (!win.isWin) return;
    DataManager::DeferSave oneSave(data);
    std::string paid = "the reward was paid by the win popup";
    if (!win.paid) {
        (void)AdvanceTrack(win.level, win.map, win.dif);
        // Needs the completed flag as it was before this win, hence its place ahead of
        // SetCompletedLevel below. The multiplier it picks goes unused, as no video follows.
        const Rewards reward = Compute(win.level, win.map, win.dif, false, countWin, nullptr);
        Pay(reward, WithDefaults({}));
        paid = std::to_string(reward.coins) + " coins, " + std::to_string(reward.gems) + " gems, " +
               std::to_string(reward.hero >= 0 ? reward.fragments : 0) + " fragments of hero " +
               std::to_string(reward.hero);
    }
    CountStars(win.isStars, win.level, win.map, win.dif, false);
    data.SetCompletedLevel(win.level, win.dif, win.map);
    data.ClearCacheLevelWin();
    engine::LogInfo("[MenuView] pending win of level " + std::to_string(win.level) + " chapter " +
                    std::to_string(win.map) + " (track " + std::to_string(win.dif) + ") credited: " + paid);
}

}  // namespace game
