#pragma once
// The timing of a series of normal hits before a final one: the first comes
// at once, each later one once the gap before it has passed (one gap for all,
// or a gap per hit).
#include <cstddef>
#include <vector>

namespace game {

class HitSeries {
public:
    // What lands on a fighter in reach at a given moment.
    enum class Blow { None, Normal, Final };

    int hitCount = 5;
    bool isOneHit = false;
    float hitTimer = 0.15f;
    bool useHitTimerCustom = false;
    std::vector<float> hitTimerCustom;  // element i: the gap before normal hit i + 1

    void Reset() {
        hitTime = 0;
        lastHitTime = 0;
    }
    // Every normal hit has been dealt (or there are none).
    [[nodiscard]] bool NormalHitsDone() const { return isOneHit || hitTime >= hitCount; }
    // A normal hit is due at game time `now`.
    [[nodiscard]] bool Due(float now) const { return hitTime == 0 || now - lastHitTime > Gap(); }
    void Count(float now) {
        hitTime += 1;
        lastHitTime = now;
    }
    [[nodiscard]] int hitsDealt() const { return hitTime; }
    // The blow due at game time `now` on a fighter in reach, counted when it
    // is a normal one: the normal hits by their gaps, then the final one (at
    // once, or once its gap too has passed when `finalWaitsGap`).
    [[nodiscard]] Blow Next(float now, bool finalWaitsGap = false) {
        if (NormalHitsDone()) return !finalWaitsGap || Due(now) ? Blow::Final : Blow::None;
        if (!Due(now)) return Blow::None;
        Count(now);
        return Blow::Normal;
    }
    [[nodiscard]] float Gap() const {
        if (useHitTimerCustom && hitTime < static_cast<int>(hitTimerCustom.size())) {
            return hitTimerCustom[static_cast<std::size_t>(hitTime)];
        }
        return hitTimer;
    }

private:
    int hitTime = 0;
    float lastHitTime = 0;
};

}  // namespace game
