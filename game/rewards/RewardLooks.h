#pragma once
// What the reward dialogs show for a prize, shared by the reward-grant
// dialog and the reward cards: the stone looks by tier, the summary-card
// backgrounds, the rank letter of a stone tier, whether a hero or tier
// exists, and a hero's fragment progress toward its next upgrade.
#include <string>

namespace game {

// "x" and the amount, as the reward labels show it.
[[nodiscard]] std::string AmountText(int value);
// The look of soul stones of a tier (0 to 6).
[[nodiscard]] std::string StoneLook(int tier);
// The summary-card background by entry: hero ranks 0 to 8, then coins and
// common keys (9), gems and epic keys (10).
[[nodiscard]] std::string CardBackgroundLook(int entry);
inline constexpr int kCardBackgroundCount = 11;
// "C" for tier 0 up to "O" for tier 6 (the rank the tier is named after).
[[nodiscard]] std::string StoneRankLetter(int tier);
[[nodiscard]] bool IsStoneTier(int tier);
// A hero of the loaded hero table.
[[nodiscard]] bool IsHero(int hero);

// A hero's fragments against what its next step needs: the fragment part of
// the next upgrade when the hero is unlocked, else its fragment unlock price.
struct FragmentProgress {
    int have = 0;
    int need = 0;
    [[nodiscard]] bool enough() const { return have >= need; }
    // have / need, 1 when nothing is needed.
    [[nodiscard]] float fill() const;
    [[nodiscard]] std::string text() const { return std::to_string(have) + "/" + std::to_string(need); }
    // `have` given; `tutorial`: the first-launch fight needs just 1.
    [[nodiscard]] static FragmentProgress Of(int hero, int have, bool tutorial = false);
};

}  // namespace game
