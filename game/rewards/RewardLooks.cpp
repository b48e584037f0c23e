/*
 * Turns reward values into the texts, sprite names and progress figures that reward screens show,
 * with fallbacks for out-of-range tiers and backgrounds.
 */
#include "game/rewards/RewardLooks.h"

#include <array>

#include "game/core/ConfigDataManager.h"
#include "game/core/ConfigUpgradeHero.h"
#include "game/core/GameManager.h"
#include "game/core/GameTypes.h"
#include "game/core/HeroDataRecord.h"

namespace game {

std::string AmountText(int value) {
    // Appended rather than "x" + text: optimised builds warn on the insert at the front.
    std::string text = "x";
    text += std::to_string(value);
    return text;
}

std::string StoneLook(int tier) { return GameManager::spritesStone(tier); }

std::string CardBackgroundLook(int entry) {
    // Any entry outside the range, such as -1, takes the second-last background.
    if (entry < 0 || entry >= kCardBackgroundCount) entry = kCardBackgroundCount - 2;
    return "card_bg_" + std::to_string(entry);
}

std::string StoneRankLetter(int tier) {
    static constexpr std::array<const char*, kStoneTierCount> kLetters{"C", "B", "A", "AA", "S", "SS", "O"};
    return IsStoneTier(tier) ? kLetters[static_cast<std::size_t>(tier)] : "";
}

bool IsStoneTier(int tier) { return tier >= 0 && tier < kStoneTierCount; }

bool IsHero(int hero) { return ConfigDataManager::Hero(hero) != nullptr; }

// A need of zero or less counts as full, which also avoids dividing by zero. The result is not
// capped: 15 of 10 gives 1.5.
float FragmentProgress::fill() const {
    if (need <= 0) return 1.0f;
    return static_cast<float>(have) / static_cast<float>(need);
}

// The tutorial's need of 1 overrides the hero's state. Otherwise an unlocked hero is measured
// against its next upgrade, and a locked one against its unlock cost.
FragmentProgress FragmentProgress::Of(int hero, int have, bool tutorial) {
    FragmentProgress p;
    p.have = have;
    const HeroDataRecord* record = ConfigDataManager::Hero(hero);
    if (tutorial) {
        p.need = 1;
    } else if (record != nullptr && record->getUnlocked()) {
        p.need = ConfigDataManager::UpgradeRecord().GetCostUpgrade(hero).GetFragment().value;
    } else {
        p.need = ConfigDataManager::UpgradeRecord().GetFragmentUnlock(hero).value;
    }
    return p;
}

}  // namespace game
