#pragma once
// Messages other code sends to a fighter's running state. A state that
// expects one type ignores any other; no message at all means "again".
namespace game {

struct ReloadStateParam {
    virtual ~ReloadStateParam() = default;
};

// The current combo step landed (isHitOP) or was blocked (isHitBlock).
struct AtkReloadParam : ReloadStateParam {
    AtkReloadParam(bool hitOP, bool hitBlock) : isHitOP(hitOP), isHitBlock(hitBlock) {}
    bool isHitOP = false;
    bool isHitBlock = false;
};

// From a skill launched by an ultimate or ultra move.
struct SuperSkillReloadParam : ReloadStateParam {
    bool isEndSkill = false;
    bool isHitSuperSkill = false;  // the beam clash began
    bool isLosehitFight = false;  // the clash was lost
};

// Kept for the asset format; nothing sends it.
struct GrabReloadParam : ReloadStateParam {
    bool isGrab = false;
    bool isGrabAtk = false;
};

}  // namespace game
