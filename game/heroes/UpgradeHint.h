#pragma once
// What the result popups tell a player who could grow stronger now: whether
// some hero can be levelled up or unlocked (the upgrade badge), and whether
// the hero just played can take its next level (which arms the upgrade
// tutorial). The prices come from the hero-upgrade table.
namespace game {

class UpgradeHint {
public:
    // Some hero, in index order, can be improved: an unlocked hero whose next
    // level costs fewer coins than the balance and fewer fragments than it
    // holds (both strictly less), or a locked hero whose unlock price (in
    // gems, or spin tickets for the heroes the wheel unlocks) is at most that
    // balance, or whose fragment unlock price is at most its fragments once
    // the story has reached the price's level.
    [[nodiscard]] static bool AnyHeroCanImprove();

    // The hero `hero` is unlocked, holds at least the fragments of its next
    // level, and the balance of that level's currency (coins or gems) covers
    // its price.
    [[nodiscard]] static bool CanLevelUp(int hero);
};

}  // namespace game
