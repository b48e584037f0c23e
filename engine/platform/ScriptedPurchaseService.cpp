/*
 * Counts every purchase request, refused ones included, then either refuses it or hands it to the
 * ordinary PurchaseService flow.
 */
#include "engine/platform/ScriptedPurchaseService.h"

namespace engine {

PurchaseSettings ScriptedPurchaseService::Instant() {
    PurchaseSettings s;
    s.outcome = PurchaseOutcome::Interactive;
    s.answerSeconds = 0;
    s.focusReturnFrames = 1;
    return s;
}

bool ScriptedPurchaseService::Buy(const PurchaseProduct& product) {
    ++buyCalls;
    if (refuseAll) return false;
    return PurchaseService::Buy(product);
}

}  // namespace engine
