#pragma once
// One attack's hit record, kept in a fighter's stats record, and the damage
// formulas of both sides. Skills make plain copies with scaled damage or push.
#include <string>
#include <string_view>
#include <vector>

#include "game/core/AudioHandle.h"

namespace game {

enum class HitType : int { Normal = 0, Hard = 1, Broken = 2 };
enum class HitDirection : int { Horizontal = 0, Vertical = 1, None = 2 };

enum class HitDataIndexName : int {
    NONE = 0,
    ATK_COMBO_1 = 1,
    ATK_COMBO_2 = 2,
    ATK_COMBO_3 = 3,
    ATK_COMBO_4 = 4,
    NORMAL_MOVE = 5,
    ULTIMATE_MOVE_0 = 6,
    SUPER_ATK_1 = 7,
    SUPER_ATK_2 = 8,
    SUPER_ATK_PUSH = 9,
    DASH_ATK = 10,
    COUNTER = 11,
    COUNTER_ATK = 12,
    ULTIMATE_MOVE_1 = 13,
    ULTIMATE_MOVE_LOSE = 14,
    ULTRA_MOVE = 15,
};

// "ATK_COMBO_1" and so on; the number as text for a value outside the list.
[[nodiscard]] std::string HitDataIndexNameText(HitDataIndexName index);

struct HitData {
    HitDataIndexName index = HitDataIndexName::NONE;
    HitType hitType = HitType::Normal;
    HitDirection hitDirection = HitDirection::Horizontal;
    int dame = 0;
    std::string hitFx;  // effect template path shown where the hit lands; empty: none
    bool useFxWithRankUp = false;
    std::vector<std::string> hitFxs;  // one effect per rank-up, for skills
    SoundIndex hitSound = SoundIndex::None;
    float pushForce = 0;
    float friction = 0;
    float stunTime = 0;
    float moveTime = 0;
    bool canCounter = false;
    bool canBreakBlock = false;

    // The player's damage with this record for a hero at a 0-based level (reads
    // the hero's rank-ups, the POWER talent and the hero's damage bonus).
    [[nodiscard]] int getDamage(int level, int hero) const;
    // The same after one more rank-up, without the talent (the rank-up screen).
    [[nodiscard]] int getDamage_NextRank(int level, int hero) const;
    // The opponent's damage with this record: by tournament round against the
    // player's own damage, else by story position and track.
    [[nodiscard]] int getDamage_NPC() const;

    template <class V>
    void Fields(V& v) {
        v("index", index);
        v("hitType", hitType);
        v("hitDirection", hitDirection);
        v("dame", dame);
        v("hitFx", hitFx);
        v("useFxWithRankUp", useFxWithRankUp);
        v("hitFxs", hitFxs);
        v("hitSound", hitSound);
        v("pushForce", pushForce);
        v("friction", friction);
        v("stunTime", stunTime);
        v("moveTime", moveTime);
        v("canCounter", canCounter);
        v("canBreakBlock", canBreakBlock);
    }
};

}  // namespace game
