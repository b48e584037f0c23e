#pragma once
// The rules of the defeat popup kept apart from its screen: when a sale
// offer follows a defeat and whether the talents are open yet.
namespace game {

class LoseRules {
public:
    static constexpr const char* kCounterKey = "popuplose.counter";
    static constexpr int kTalentsFromTotalLevel = 5;

    // Counts this defeat and tells whether a sale offer opens now; `roll` is
    // a uniform draw from {1, 2}. The first defeat after an offer never
    // offers, the second does on a roll of 1 and the third always does. The
    // tutorial fight and a running guided overlay never offer (the defeat
    // still counts).
    [[nodiscard]] static bool TakeSaleOffer(int roll, bool tutorial, bool overlayRunning);

    // The talents open once the overall story level is above 4.
    [[nodiscard]] static bool TalentsOpen();
};

}  // namespace game
