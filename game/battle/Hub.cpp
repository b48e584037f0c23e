/*
 * Turns the values pushed in by a fighter into bars, digits and a portrait, keeping each value in
 * a field as well so it is there without the UI parts. SetHp moves the main bar at once and
 * restarts a delay; Update then drains the trailing bar down to it. ShowHit counts combo hits on a
 * clock that Update advances, and Update also shrinks and finally hides the counter.
 */
#include "game/battle/Hub.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/serial/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/GameManager.h"

namespace game {

namespace {

// Parts are optional: a panel made in code has none and must not log.
template <class T>
T* Part(const engine::GameObject& root, const char* path) {
    engine::GameObject* object = engine::FindRelative(root, path);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

}  // namespace

void Hub::Awake() {
    const engine::GameObject& self = gameObject();
    // A part that is already assigned is kept; the path lookup fills in just the null ones.
    if (IMG_AVATAR == nullptr) IMG_AVATAR = Part<engine::Image>(self, "Avatar");
    if (IMG_HP == nullptr) IMG_HP = Part<engine::Image>(self, "HpBack/Hp");
    if (IMG_DELAYHP == nullptr) IMG_DELAYHP = Part<engine::Image>(self, "HpBack/HpDelay");
    if (TXT_KI == nullptr) TXT_KI = Part<engine::Text>(self, "KiText");
    if (IMG_KI == nullptr) IMG_KI = Part<engine::Image>(self, "KiBack/Ki");
    if (objCombo == nullptr) objCombo = engine::FindRelative(self, "Combo");
    if (txtUnits == nullptr) txtUnits = Part<engine::Text>(self, "Combo/Units");
    if (txtTens == nullptr) txtTens = Part<engine::Text>(self, "Combo/Tens");
    if (objCombo != nullptr) objCombo->SetActive(false);
}

void Hub::SetAvatar(int charId, bool isPlayer) {
    std::string look;
    if (isPlayer) {
        // The player's portrait comes from the selected hero, and charId is not used for it. When
        // no record is found the previous look stays.
        if (const HeroDataRecord* hero = ConfigDataManager::Hero(GameManager::I().player())) look = hero->getSprite2(true);
    } else if (const ConfigFighterRecord* record = ConfigDataManager::Fighter(charId)) {
        (void)record;
        look = "avatar_npc_" + std::to_string(charId);
    }
    if (look.empty()) return;
    avatarLook = look;
    if (IMG_AVATAR != nullptr) IMG_AVATAR->look = look;
}

// The test below still sees the old hpFill, so it must run before the new value is stored. If the
// trail has drained to 0.9 over a bar at 0.8 and a hit brings 0.6, the trail restarts from 0.8. A
// second hit within the delay leaves the trail where it was.
void Hub::SetHp(float hp) {
    // Health went up, or the delay already ran out: the delayed bar starts from the bar.
    if (hpFill > delayFill || mLastTime < 0) delayFill = hpFill;
    mLastTime = kDelaySeconds;
    hpFill = hp;
    if (IMG_HP != nullptr) IMG_HP->SetFillAmount(hpFill);
    if (IMG_DELAYHP != nullptr) IMG_DELAYHP->SetFillAmount(delayFill);
}

void Hub::SetKi(float ki, float maxKi) {
    kiText = engine::Format("{0}", engine::Mathf::SaturatingToInt(ki));
    // A zero maximum or a non-finite quotient gives an empty bar instead of passing NaN or
    // infinity to the image.
    kiFill = maxKi != 0 && std::isfinite(ki / maxKi) ? ki / maxKi : 0;
    if (TXT_KI != nullptr) TXT_KI->text = kiText;
    if (IMG_KI != nullptr) IMG_KI->SetFillAmount(kiFill);
}

void Hub::ShowHit() {
    ++hitsShown;
    if (!isShowHit) return;
    const float t = time_;
    // The window runs from the previous hit, so each hit extends the combo. A gap of exactly
    // hitTimer is too long and starts again at 1.
    hitCount = hitTimer > t - lastHitTime ? hitCount + 1 : 1;
    lastHitTime = t;
    // The digits go up to 99; a longer combo keeps showing 99.
    const int shown = std::min(hitCount, kMaxShownHits);
    // A count of 57 shows 5 and 7; a count of 120 is capped first and shows 9 and 9.
    unitsDigit = shown % 10;
    tensDigit = shown / 10;
    if (txtUnits != nullptr) txtUnits->text = std::to_string(unitsDigit);
    if (txtTens != nullptr) txtTens->text = std::to_string(tensDigit);
    if (objCombo != nullptr) {
        objCombo->SetActive(true);
        // The pop: the counter starts large and settles.
        objCombo->transform().localScale = {1.4f, 1.4f, 1};
    }
}

void Hub::Update() {
    const float dt = world().deltaTime();
    time_ += dt;
    mLastTime -= dt;
    if (mLastTime < 0) {
        // The max stops the drain at the real bar, and it also lifts the trail when the bar has
        // risen above it.
        delayFill = std::max(hpFill, delayFill - kDrainPerSecond * dt);
        if (IMG_DELAYHP != nullptr) IMG_DELAYHP->SetFillAmount(delayFill);
    }
    if (objCombo != nullptr && objCombo->activeSelf()) {
        engine::Vec3& s = objCombo->transform().localScale;
        // From 1.4 the pop loses 3 per second, so it is back to size 1 after about 0.13 seconds.
        const float settle = std::max(1.0f, s.x - 3.0f * dt);
        s = {settle, settle, 1};
        if (time_ - lastHitTime > kComboShownSeconds) objCombo->SetActive(false);
    }
}

}  // namespace game
