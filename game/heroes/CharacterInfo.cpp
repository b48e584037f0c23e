/*
 * Computes the health, energy, speed, damage and cool-downs that a fighter has in play from its
 * base stats. Hero formulas take a level and add shares for rank-ups, feature bonuses and talents;
 * opponent formulas take no argument and branch first on the tournament, then on the story
 * position. The helpers in the anonymous namespace hold the shared arithmetic, and integer results
 * pass through saturating conversions. Nothing is cached, so two calls can differ when progress or
 * the selection changed in between.
 */
#include "game/heroes/CharacterInfo.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "game/core/BNDataTable.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/fighters/BaseCharacter.h"
#include "game/heroes/FormulaInputs.h"

namespace game {
namespace {

using Option = HeroDataRecord::Option;

constexpr const char* kOwner = "CharacterInfo";

// The hero row the formulas read; null (logged once) when the table lacks it.
const HeroDataRecord* HeroRow(const CharacterInfo& info) {
    return FormulaInputs::Hero(info.ID, kOwner, info.fighterName, "counting no rank-ups and no KI");
}

// Without a hero row this is 0, so health loses its rank share but keeps the base, level and bonus
// parts.
int RankUps(const CharacterInfo& info) {
    const HeroDataRecord* hero = HeroRow(info);
    return hero != nullptr ? hero->getRank_Upped() : 0;
}

float Talent(ETalent talent) { return FormulaInputs::Talent(talent, kOwner); }

// Design data with absurd figures must not overflow: products and sums are
// taken wide and saturate into an int (figures in range give the same result).
float Product(int a, int b) { return static_cast<float>(static_cast<long long>(a) * static_cast<long long>(b)); }

// Clamps once, after the last addition, so a partial sum beyond the int range does no harm. Two
// parts of 2,000,000,000 make 4,000,000,000 in the double and come out as the largest int instead
// of wrapping.
int Sum(std::initializer_list<long long> parts) {
    double total = 0;
    for (long long p : parts) total += static_cast<double>(p);
    return engine::Mathf::SaturatingToInt(total);
}

// Gives only the extra amount; callers add the base themselves.
int Bonus(const CharacterInfo& info, Option option, int base) {
    return engine::Mathf::SaturatingToInt(GameManager::GetValueBonus(info.ID, static_cast<float>(base), option));
}

// maxHP + level share + rank share + level-feature bonus; the talent is the caller's.
int HeroHealth(const CharacterInfo& info, int level, int rankUps, int bonus) {
    // With maxHP 1000, level 10 and 2 rank-ups the shares are 1000 and 600, so the total is 2600
    // plus the bonus. Each share becomes an int on its own; folding them into one float expression
    // could change the result.
    const int levelShare = engine::Mathf::SaturatingToInt(0.1f * Product(level, info.maxHP));
    const int rankShare = engine::Mathf::SaturatingToInt(0.3f * Product(rankUps, info.maxHP));
    return Sum({info.maxHP, levelShare, rankShare, bonus});
}

// Each level adds 1% of the base, and the bonus is worked out from the base alone, not from the
// speed already raised by level. A base of 200 at level 20 gives 240 plus the bonus.
float HeroSpeed(const CharacterInfo& info, float base, int level) {
    const float bonus = GameManager::GetValueBonus(info.ID, base, Option::Speed);
    return base + base * static_cast<float>(level) * 0.01f + bonus;
}

bool IsTournament() { return GameManager::I().gameMode == GameMode::TOURNAMENT; }

// Counts from 0: it indexes the round shares directly and multiplies the per-round steps of energy
// and speed.
int TournamentRound() { return DataManager::I().tournamentData.roundCurrent; }

// Global story level: the level within the chapter plus 15 per chapter before it.
int StoryLevel() { return GameState::LevelSelected() + kLevelsPerChapter * GameState::MapSelected(); }

// The opponent's health share per global level, by chapter and level.
float StoryHealthFactor(int chapter, int level, bool boss) {
    if (chapter <= 0) {
        // Level 2 has factor 0 for a normal opponent, which leaves it at its base health, subject
        // to the floor of 100 in getMaxHP_NPC.
        if (level <= 5) return boss ? 0.2f : (level == 2 ? 0.0f : 0.1f);
        if (level <= 10) return boss ? 0.25f : 0.15f;
        return boss ? 0.4f : 0.2f;
    }
    // These starting steps serve chapters 6 and up; the branches below replace them for earlier
    // chapters. The step is multiplied by the whole chapter number, so the factor jumps where a
    // bracket changes: a boss has 0.65 in chapter 3 and 1.0 in chapter 4.
    float bossStep = 0.25f;
    float normalStep = 0.2f;
    if (chapter == 1) {
        bossStep = 0.1f;
        normalStep = 0.08f;
    } else if (chapter <= 3) {
        bossStep = 0.15f;
        normalStep = 0.12f;
    } else if (chapter <= 5) {
        bossStep = 0.2f;
        normalStep = 0.16f;
    }
    const float c = static_cast<float>(chapter);
    return boss ? 0.2f + bossStep * c : 0.15f + normalStep * c;
}

}  // namespace

// ---------------------------------------------------------------- hero side

int CharacterInfo::getMaxHP(int level) const {
    // Taken from the base maxHP, so the bonus does not compound with the level and rank shares.
    const int bonus = Bonus(*this, Option::HP, maxHP);
    engine::LogInfo("bonus_" + std::to_string(bonus));
    return Sum({HeroHealth(*this, level, RankUps(*this), bonus), engine::Mathf::SaturatingToInt(Talent(ETalent::STRENGTH))});
}

int CharacterInfo::getMaxHP_NextRank(int level) const {
    // One more rank-up is worth 0.3 of the base maxHP, 300 for a base of 1000. The strength talent
    // is not part of this figure.
    return HeroHealth(*this, level, RankUps(*this) + 1, Bonus(*this, Option::HP, maxHP));
}

float CharacterInfo::getMaxKI() const {
    // Returns before any table is read, so stored progress and talents cannot change the
    // tutorial's energy.
    if (GameState::isTutorial()) return 300;
    const HeroDataRecord* hero = HeroRow(*this);
    const int k = hero != nullptr ? hero->GetKI_RankCurrent() : 0;
    return static_cast<float>(Sum({k, Bonus(*this, Option::KI, k), engine::Mathf::SaturatingToInt(Talent(ETalent::ENERGY))}));
}

float CharacterInfo::getMoveSpeed_X(int level) const { return HeroSpeed(*this, moveSpd.x, level); }

float CharacterInfo::getMoveSpeed_Y(int level) const { return HeroSpeed(*this, moveSpd.y, level); }

int CharacterInfo::totalMoveSpeed(int level) const {
    // Length of the combined vector: 300 across and 400 up give 500.
    const engine::Vec2 speed{getMoveSpeed_X(level), getMoveSpeed_Y(level)};
    return engine::Mathf::SaturatingToInt(speed.Magnitude());
}

int CharacterInfo::totalDamage(int level) const {
    // Kept wide so that a long hit list cannot wrap before Sum clamps the result.
    long long total = 0;
    for (const HitData& hit : hitDataList) total += hit.getDamage(level, ID);
    return Sum({total});
}

int CharacterInfo::totalDamage_NextRank(int level) const {
    long long total = 0;
    for (const HitData& hit : hitDataList) total += hit.getDamage_NextRank(level, ID);
    return Sum({total});
}

// The level has no effect here; the talent's reduction is taken off in UltimateCoolDown.
float CharacterInfo::getCoolDownWavo(int level) const {
    (void)level;
    return coolDownWavo;
}

float CharacterInfo::getCoolDownUltra(int level) const {
    (void)level;
    return coolDownUltra;
}

float CharacterInfo::UltimateCoolDown(int level) const {
    // With a cool-down of 5, a talent value of 2 leaves 3 seconds, while 4.8 would leave 0.2 and
    // is raised to 0.5.
    return std::max(0.5f, getCoolDownWavo(level) - Talent(ETalent::SKILL_SPECIAL));
}

float CharacterInfo::UltraCoolDown(int level) const {
    return std::max(0.5f, getCoolDownUltra(level) - Talent(ETalent::SKILL_SPECIAL));
}

// ---------------------------------------------------------------- opponent side

int CharacterInfo::getMaxHP_NPC() const {
    if (IsTournament()) {
        // Measured against the player's fighter as it stands in this battle.
        const BaseCharacter* player =
            FormulaInputs::PlayerFighter(kOwner, "the tournament opponent's health is 0");
        const int playerHP = player != nullptr ? player->maxHP : 0;
        static constexpr std::array<float, 4> kRoundShare{0.75f, 1.5f, 2.0f, 2.5f};
        const int round = TournamentRound();
        // A round outside the table uses the player's health unscaled. Inside it, round 2 against
        // a player with 1000 gives 2000.
        if (round < 0 || round >= static_cast<int>(kRoundShare.size())) return playerHP;
        return engine::Mathf::SaturatingToInt(static_cast<float>(playerHP) * kRoundShare[static_cast<std::size_t>(round)]);
    }
    const int level = GameState::LevelSelected();
    const int chapter = GameState::MapSelected();
    const int t = StoryLevel();
    // The first two fights are the lesson: a fixed health, whatever the track.
    if (t <= 1) return GameState::isTutorial() ? 400 : 100;
    const float f = StoryHealthFactor(chapter, level, GameManager::I().isLevelBoss(level));
    // A boss with maxHP 1000 at level 0 of chapter 1 has t = 15 and factor 0.3, so 1000 + 4500 =
    // 5500, or 11000 when dif() is not 0. The floor of 100 applies before the doubling.
    const int h = std::max(100, Sum({maxHP, engine::Mathf::SaturatingToInt(f * Product(maxHP, t))}));
    return GameManager::I().dif() != 0 ? Sum({h, h}) : h;
}

float CharacterInfo::getMaxKI_NPC() const {
    if (IsTournament()) return static_cast<float>(150 + 50 * TournamentRound());
    // Chapter 0 gives 150 and chapter 5 reaches the cap of 400. The lower bound matters only for a
    // negative chapter.
    return static_cast<float>(std::clamp(150 + 50 * GameState::MapSelected(), 100, 400));
}

float CharacterInfo::getMoveSpeed_X_NPC() const {
    // In a tournament the opponent's own moveSpd is ignored; speed depends on the round alone.
    if (IsTournament()) return static_cast<float>(200 + 50 * TournamentRound());
    // Opponents gain 2% of the base per global story level, so level 25 gives one and a half times
    // the base.
    return moveSpd.x + moveSpd.x * static_cast<float>(StoryLevel()) * 0.02f;
}

float CharacterInfo::getMoveSpeed_Y_NPC() const {
    if (IsTournament()) return static_cast<float>(150 + 50 * TournamentRound());
    return moveSpd.y + moveSpd.y * static_cast<float>(StoryLevel()) * 0.02f;
}

const HitData* CharacterInfo::FindHitData(HitDataIndexName index) const {
    const auto it = std::find_if(hitDataList.begin(), hitDataList.end(),
                                 [index](const HitData& hit) { return hit.index == index; });
    // Points into hitDataList, so the result is valid only until that list is changed.
    return it != hitDataList.end() ? &*it : nullptr;
}

}  // namespace game
