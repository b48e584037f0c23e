/*
 * Turns a hit's base value, dame, into the damage dealt. The player's sum adds level, item bonus,
 * rank-ups and the POWER talent to it. The opponent's damage either scales the player's own result
 * by tournament round or grows with the selected chapter and level. Results are cut to whole
 * numbers, not rounded, at fixed points, so moving a cast changes the damage.
 */
#include "game/fighters/HitData.h"

#include <string>

#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/TournamentData.h"
#include "game/fighters/BaseCharacter.h"
#include "game/heroes/FormulaInputs.h"

namespace game {
namespace {

constexpr const char* kOwner = "HitData";

// A hero without a record counts as rank 0, which only drops the rank term from the sum.
int RankUps(int hero) {
    const HeroDataRecord* record = FormulaInputs::Hero(hero, kOwner, "", "damage counts no rank-ups");
    return record != nullptr ? record->getRank_Upped() : 0;
}

float Talent(ETalent talent) { return FormulaInputs::Talent(talent, kOwner); }

}  // namespace

// There is no default case, so a compiler can warn when a new enumerator lacks its name. A value
// outside the enum comes out as its number.
std::string HitDataIndexNameText(HitDataIndexName index) {
    switch (index) {
        case HitDataIndexName::NONE: return "NONE";
        case HitDataIndexName::ATK_COMBO_1: return "ATK_COMBO_1";
        case HitDataIndexName::ATK_COMBO_2: return "ATK_COMBO_2";
        case HitDataIndexName::ATK_COMBO_3: return "ATK_COMBO_3";
        case HitDataIndexName::ATK_COMBO_4: return "ATK_COMBO_4";
        case HitDataIndexName::NORMAL_MOVE: return "NORMAL_MOVE";
        case HitDataIndexName::ULTIMATE_MOVE_0: return "ULTIMATE_MOVE_0";
        case HitDataIndexName::SUPER_ATK_1: return "SUPER_ATK_1";
        case HitDataIndexName::SUPER_ATK_2: return "SUPER_ATK_2";
        case HitDataIndexName::SUPER_ATK_PUSH: return "SUPER_ATK_PUSH";
        case HitDataIndexName::DASH_ATK: return "DASH_ATK";
        case HitDataIndexName::COUNTER: return "COUNTER";
        case HitDataIndexName::COUNTER_ATK: return "COUNTER_ATK";
        case HitDataIndexName::ULTIMATE_MOVE_1: return "ULTIMATE_MOVE_1";
        case HitDataIndexName::ULTIMATE_MOVE_LOSE: return "ULTIMATE_MOVE_LOSE";
        case HitDataIndexName::ULTRA_MOVE: return "ULTRA_MOVE";
    }
    return std::to_string(static_cast<int>(index));
}

// Each sum below is written in the order the balancing sheet adds its terms:
// single-precision rounding makes another order give other integers.

int HitData::getDamage(int level, int hero) const {
    const float power = Talent(ETalent::POWER);
    const int rankUps = RankUps(hero);
    const float bonus = GameManager::GetValueBonus(hero, static_cast<float>(dame), HeroDataRecord::Option::Damge);
    const float d = static_cast<float>(dame);
    // The bonus loses its fraction before it is added. With dame 100, level 5 and a bonus of 12.7,
    // base is 50 + 100 + 12 = 162. Two rank-ups add 60 and a POWER of 0.2 adds 20, giving 242.
    const float base = 0.1f * static_cast<float>(dame * level) + d + static_cast<float>(static_cast<int>(bonus));
    const float withRank = 0.3f * d * static_cast<float>(rankUps) + base;
    return static_cast<int>(power * d + withRank);
}

// The same sum with one more rank-up and no POWER term: the values used in getDamage give 90 + 162
// = 252.
int HitData::getDamage_NextRank(int level, int hero) const {
    const int rankUps = RankUps(hero) + 1;
    const float bonus = GameManager::GetValueBonus(hero, static_cast<float>(dame), HeroDataRecord::Option::Damge);
    const float d = static_cast<float>(dame);
    const float base = 0.1f * static_cast<float>(dame * level) + d + static_cast<float>(static_cast<int>(bonus));
    return static_cast<int>(0.3f * d * static_cast<float>(rankUps) + base);
}

int HitData::getDamage_NPC() const {
    GameManager& game = GameManager::I();
    if (game.gameMode == GameMode::TOURNAMENT) {
        // The tournament opponent hits as hard as the player does, scaled by the round.
        const BaseCharacter* player =
            FormulaInputs::PlayerFighter(kOwner, "the tournament opponent's damage uses level 0");
        // The level comes from the player's fighter and the hero from the GameManager. A result of
        // 242 becomes 181 at 0.75 and 605 at 2.5, and a round not listed below leaves it as it is.
        const int own = getDamage(player != nullptr ? player->Level : 0, game.player());
        const float g = static_cast<float>(own);
        switch (DataManager::I().tournamentData.ERoundCurrent()) {
            case ETounamentRound::Round_1_16: return static_cast<int>(g * 0.75f);
            case ETounamentRound::Round_1_8: return static_cast<int>(g * 1.25f);
            case ETounamentRound::Round_1_4: return static_cast<int>(g * 2.0f);
            case ETounamentRound::Round_Final: return static_cast<int>(g * 2.5f);
            default: return own;
        }
    }
    const int level = GameState::LevelSelected();
    const int chapter = GameState::MapSelected();
    const float perChapter = game.isLevelBoss(level) ? 0.1f : 0.07f;
    const float factor = perChapter * static_cast<float>(chapter) + 0.1f;
    // With dame 10, chapter 1 and level 4 on a level without a boss, the factor is 0.17 and the
    // product 10 * 19 = 190. That adds 32 after the cut, so v is 42, or 210 when dif() is not 0.
    const int v = dame + static_cast<int>(factor * static_cast<float>(dame * (chapter * 15 + level)));
    return game.dif() != 0 ? v * 5 : v;
}

}  // namespace game
