/*
 * Each showing runs one countdown coroutine: the first WalkIn starts it, WalkOut stops it. Every
 * pass asks SecondsLeft again instead of counting down a variable, so late frames do not add up in
 * the label.
 */
#include "game/shop/TimedPackDialog.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Text.h"
#include "game/core/DataManager.h"
#include "game/core/TrueTime.h"

namespace game {

void TimedPackDialog::Awake() {
    OlderPackDialog::Awake();
    engine::Bind(*this, txtLimit, "Content/TxtLimit");
}

std::string TimedPackDialog::TimeLeftText(long long seconds) {
    if (seconds < 0) seconds = 0;
    char text[48];
    // Hours are not split into days: 90061 seconds give "25:01:01".
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, (seconds / 60) % 60, seconds % 60);
    return text;
}

long long TimedPackDialog::SecondsLeft(long long windowSeconds) {
    // Without a known time or a save the full window is reported, so the dialog stays open and the
    // label stands still.
    if (!TrueTime::IsKnown() || !DataManager::Exists()) return windowSeconds;
    const double passed = (TrueTime::Now() - DataManager::I().saveData.starterPackTime_).TotalSeconds();
    return windowSeconds - static_cast<long long>(std::floor(passed));
}

void TimedPackDialog::WalkIn() {
    OlderPackDialog::WalkIn();
    // Uncovering the dialog walks it in again, and a second coroutine would then run beside the
    // first.
    if (!IsFirstWalkInOfShowing()) return;
    if (txtLimit != nullptr) txtLimit->gameObject().SetActive(true);
    StartCoroutine(IECountDown());
}

void TimedPackDialog::WalkOut() {
    OlderPackDialog::WalkOut();
    StopAllCoroutines();
}

engine::Routine TimedPackDialog::IECountDown() {
    bool first = true;
    for (;;) {
        const long long left = SecondsLeft(windowSeconds_);
        if (left <= 0) {
            if (first || closeWhenRunOut_) {
                Close();
            } else if (txtLimit != nullptr) {
                txtLimit->gameObject().SetActive(false);
            }
            co_return;
        }
        first = false;
        if (txtLimit != nullptr) txtLimit->text = label_ + TimeLeftText(left);
        co_await engine::WaitForSeconds{1.0f};
    }
}

}  // namespace game
