#pragma once
// How far a player who plays the story straight through has grown the first
// hero when it reaches each level: the campaign's own rewards (the tutorial's
// win, then every first win on the easy track with its stars, as the win
// popup pays them at the default remote values, no video multipliers) spent
// on the hero screen as soon as they cover a price. Nothing else counts: no
// adverts, daily gifts, wheel or purchases, so this is the least equipped
// player who still levels the hero.
//
// - Coins: 1500 for the tutorial, then base + chapter x per-chapter + global
//   level x per-level for each first win.
// - Hero 0's fragments: 2 for the tutorial; a first win's card is 2 fragments
//   of a hero drawn by the game's weights (500 of 630 for hero 0 while it is
//   at level 9 or lower with fewer than 8 fragments, else 1 of 14), counted at
//   their expected value; three stars a win, and every 15 stars the star
//   chest's three cards of 4 to 7 fragments drawn the same way.
// - Gems: 10 for the tutorial, 5 for each first boss win. A rank-up costs the
//   rank-up dialog's gem price (the soul stones are not counted: the gems
//   alone rule it out within the campaign).
// - A level-up is bought at the hero table's price (coins and fragments) once
//   its story requirement is met, up to the current form's level cap.
#include <algorithm>
#include <vector>

#include "game/core/CampaignTable.h"
#include "game/core/ConfigUpgradeHero.h"
#include "game/core/HeroDataRecord.h"
#include "game/core/GameTypes.h"

namespace fight_support {

struct HeroGrowth {
    int chapter = 0;
    int level = 0;    // 0..14 within the chapter
    int heroLevel = 0;  // stored upgrade level before this level's first fight
    int rankUps = 0;
    long long coins = 0;  // left over after the purchases
    double fragments = 0;
    int gems = 0;
};

class CampaignProgress {
public:
    static constexpr int kTutorialCoins = 1500;
    static constexpr int kTutorialGems = 10;
    static constexpr int kTutorialFragments = 2;
    static constexpr int kBaseCoinWin = 1500;
    static constexpr int kChapterCoinWin = 500;
    static constexpr int kLevelCoinWin = 200;
    static constexpr int kBossGems = 5;
    static constexpr int kWinFragments = 2;
    static constexpr int kStarsPerChest = 15;
    static constexpr int kChestCards = 3;
    static constexpr double kChestCardFragments = 5.5;  // 4 to 7, uniform
    static constexpr int kRankUpBaseGems = 200;

    // One entry per story level, in campaign order.
    static std::vector<HeroGrowth> Walk(const game::CampaignTable& campaign, const game::ConfigUpgradeHeroRecord& prices,
                                        const game::HeroDataRecord& hero) {
        std::vector<HeroGrowth> out;
        State s;
        s.coins = kTutorialCoins;
        s.fragments = kTutorialFragments;
        s.gems = kTutorialGems;
        for (const game::CampaignChapter& chapter : campaign.chapters) {
            for (const game::CampaignLevel& level : chapter.levels) {
                const int progress = level.levelId + game::kLevelsPerChapter * chapter.mapId;
                Spend(s, prices, hero, progress);
                out.push_back({chapter.mapId, level.levelId, s.level, s.rankUps, s.coins, s.fragments, s.gems});
                // The first win's rewards.
                s.coins += kBaseCoinWin + chapter.mapId * kChapterCoinWin + progress * kLevelCoinWin;
                if (level.isLevelBoss) s.gems += kBossGems;
                s.fragments += kWinFragments * HeroZeroShare(s);
                s.stars += 3;
                if (s.stars >= kStarsPerChest) {
                    s.stars -= kStarsPerChest;
                    s.fragments += kChestCards * kChestCardFragments * HeroZeroShare(s);
                }
            }
        }
        return out;
    }

private:
    struct State {
        int level = 0;
        int rankUps = 0;
        long long coins = 0;
        double fragments = 0;
        int gems = 0;
        int stars = 0;
    };

    // The chance that a drawn fragment card is hero 0's (the game's weights).
    static double HeroZeroShare(const State& s) {
        return s.level <= 9 && s.fragments < 8 ? 500.0 / (500.0 + 13 * 10) : 1.0 / game::kHeroCount;
    }

    static int FormCap(const game::HeroDataRecord& hero, int rankUps) {
        const std::vector<int>& caps = hero.rankup.MAX_LEVELUP;
        if (caps.empty()) return hero.MaxLevel;
        return caps[static_cast<std::size_t>(std::min<int>(rankUps, static_cast<int>(caps.size()) - 1))];
    }

    static game::ERank RankAt(const game::HeroDataRecord& hero, int rankUps) {
        if (hero.ranks.empty()) return game::ERank{1};
        return hero.ranks[static_cast<std::size_t>(std::min<int>(rankUps, static_cast<int>(hero.ranks.size()) - 1))];
    }

    static void Spend(State& s, const game::ConfigUpgradeHeroRecord& prices, const game::HeroDataRecord& hero,
                      int progress) {
        for (;;) {
            if (s.level + 1 >= FormCap(hero, s.rankUps) && s.rankUps < hero.MaxLevel_UpRank / 10) {
                // At the form's cap only a rank-up goes on; its gem price as the
                // rank-up dialog has it (base + 200 a soul-stone tier).
                const int tier = hero.ranks.empty() ? 0 : static_cast<int>(hero.ranks.front()) + s.rankUps - 1;
                const int gemPrice = kRankUpBaseGems + 200 * tier;
                if (s.gems < gemPrice) return;
                s.gems -= gemPrice;
                ++s.rankUps;
                continue;
            }
            if (s.level >= hero.MaxLevel) return;
            const game::CostUpgrade cost = prices.GetCostUpgrade(s.level, RankAt(hero, s.rankUps));
            const game::Cost coin = cost.GetCoin();
            const game::Cost fragment = cost.GetFragment();
            if (progress < coin.LevelRequire || s.coins < coin.value || s.fragments < fragment.value) return;
            s.coins -= coin.value;
            s.fragments -= fragment.value;
            ++s.level;
        }
    }
};

}  // namespace fight_support
