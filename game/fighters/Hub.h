#pragma once
// One fighter's panel of the battle HUD: avatar, health bar with a trailing
// delayed bar, KI number and bar, and the combo counter of the hits this
// fighter takes. The fighters push their values into it; it decides nothing
// about the fight. Its parts are taken by path when it wakes (any may be
// missing: the panel then only keeps the values).
#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class Hub : public engine::Component {
public:
    static constexpr float kDelaySeconds = 0.8f;
    static constexpr float kDrainPerSecond = 0.3f;
    static constexpr int kMaxShownHits = 99;
    // The counter is put away this long after the last hit.
    static constexpr float kComboShownSeconds = 1.5f;

    engine::Image* IMG_AVATAR = nullptr;
    engine::Image* IMG_HP = nullptr;
    engine::Image* IMG_DELAYHP = nullptr;
    engine::Text* TXT_KI = nullptr;
    engine::Image* IMG_KI = nullptr;
    engine::GameObject* objCombo = nullptr;
    engine::Text* txtUnits = nullptr;  // the combo's units digit
    engine::Text* txtTens = nullptr;   // and its tens digit
    bool isShowHit = true;
    float hitTimer = 0.5f;

    // Player: the hero's avatar; opponent: the opponent's. Errors leave the avatar.
    void SetAvatar(int charId, bool isPlayer);
    void SetMaxHp(float maxHp) { (void)maxHp; }
    // Health as a share of the maximum, 0 to 1.
    void SetHp(float hp);
    void SetKi(float ki, float maxKi);
    // The fighter's health fell: one more hit of the combo taken.
    void ShowHit();

    // What the panel shows (also without its parts).
    float hpFill = 1;
    float delayFill = 1;
    std::string kiText = "0";
    float kiFill = 0;
    int hitsShown = 0;  // hits counted since the battle began
    int hitCount = 0;   // the current combo
    int unitsDigit = 0;
    int tensDigit = 0;
    float mLastTime = 0;
    float lastHitTime = -1000;
    std::string avatarLook;

protected:
    void Awake() override;
    void Update() override;

private:
    float time_ = 0;  // scaled game time since the panel started
};

}  // namespace game
