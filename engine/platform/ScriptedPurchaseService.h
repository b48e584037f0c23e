#pragma once
// The store for tests: nothing answers by itself unless the test scripts it,
// the focus comes back on the frame after the answer, requests are counted,
// and the store can be made to refuse every request (no store on the device).
#include "engine/platform/PurchaseService.h"

namespace engine {

class ScriptedPurchaseService : public PurchaseService {
public:
    [[nodiscard]] static PurchaseSettings Instant();

    explicit ScriptedPurchaseService(World& world, PurchaseSettings settings = Instant())
        : PurchaseService(world, std::move(settings)) {}

    bool refuseAll = false;
    int buyCalls = 0;

    bool Buy(const PurchaseProduct& product) override;
};

}  // namespace engine
