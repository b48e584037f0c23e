/*
 * Counts a pack window down once a second and closes the dialog when nothing is left. The first
 * walk-in of a showing starts the coroutine and walking out stops it. Each tick works the
 * remainder out again from the saved start time, so late ticks do not add up to an error.
 */
#include "game/shop/BuyStarterPackDialog.h"

#include <cmath>
#include <cstdio>

#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Text.h"
#include "game/core/DataManager.h"
#include "game/core/TrueTime.h"
#include "game/ui/DialogManager.h"

namespace game {

void BuyStarterPackDialog::Awake() {
    OlderPackDialog::Awake();
    engine::Bind(*this, txtLimit, "Content/TxtLimit");
}

std::string BuyStarterPackDialog::TimeLeftText(long long seconds) {
    if (seconds < 0) seconds = 0;
    char text[48];
    // Hours are not wrapped at a day: 90061 seconds give 25:01:01.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, (seconds / 60) % 60, seconds % 60);
    return text;
}

long long BuyStarterPackDialog::SecondsLeft() {
    // Without a known time or a data store the whole window counts as left, so the dialog stays
    // open.
    if (!TrueTime::IsKnown() || !DataManager::Exists()) return kWindowSeconds;
    const double passed = (TrueTime::Now() - DataManager::I().saveData.starterPackTime_).TotalSeconds();
    return kWindowSeconds - static_cast<long long>(std::floor(passed));
}

void BuyStarterPackDialog::WalkIn() {
    OlderPackDialog::WalkIn();
    if (!IsFirstWalkInOfShowing()) return;
    StartCoroutine(IECountDown());
}

void BuyStarterPackDialog::WalkOut() {
    OlderPackDialog::WalkOut();
    StopAllCoroutines();
}

engine::Routine BuyStarterPackDialog::IECountDown() {
    for (;;) {
        const long long left = SecondsLeft();
        if (left <= 0) {
            Close();
            co_return;
        }
        if (txtLimit != nullptr) txtLimit->text = kLabel + TimeLeftText(left);
        co_await engine::WaitForSeconds{1.0f};
    }
}

}  // namespace game
