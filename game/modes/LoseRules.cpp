/*
 * Decides after a defeat whether a sale offer opens, from a count kept in PlayerPrefs, and tests
 * the talents' level threshold.
 */
#include "game/modes/LoseRules.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/core/GameManager.h"

namespace game {

bool LoseRules::TakeSaleOffer(int roll, bool tutorial, bool overlayRunning) {
    const int n = engine::PlayerPrefs::GetInt(kCounterKey, 0) + 1;
    engine::PlayerPrefs::SetInt(kCounterKey, n);
    // A blocked defeat keeps its raised count, so the offer is only postponed.
    if (roll >= n || tutorial || overlayRunning) return false;
    engine::PlayerPrefs::SetInt(kCounterKey, 0);
    return true;
}

bool LoseRules::TalentsOpen() { return GameManager::GetTotalLevel() >= kTalentsFromTotalLevel; }

}  // namespace game
