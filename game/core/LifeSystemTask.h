#pragma once
// The energy task: the twelfth timed task of the profile. Story fights cost
// energy; the count (the preference integer "life") regenerates by one unit
// every three minutes while it is below 100. The task keeps when the next unit
// is due, ticks on the game clock, catches up on the time spent away at start,
// and keeps the "energy full" notice on the device in step with the count.
//
// Its pending tick always exists while it is registered: at the next unit
// while regenerating, at the end of an unlimited window while one is open,
// and every second while the count is at or above 100, so that regeneration
// starts within a second of a fight's charge.
#include <optional>
#include <string>

#include "engine/serial/DateTime.h"
#include "engine/serial/TimeSpan.h"
#include "game/core/ScheduledTask.h"

namespace game {

class CurrentUser;

class LifeSystemTask final : public ScheduledTask {
public:
    static constexpr const char* kElement = "life";
    static constexpr const char* kUniqueID = "Life";
    // The count: a first launch (no key yet) starts at 150.
    static constexpr const char* kCountKey = "life";
    static constexpr int kFirstLaunchCount = 150;
    // Regeneration stops here; refills and a new player's count may pass it.
    static constexpr int kRegenerationCap = 100;
    static constexpr int kRefillAmount = 30;
    static constexpr int kRefillGemPrice = 50;
    static constexpr int kVideoRefillsPerDay = 3;
    // Video refills taken today (the new-day reset sets it back to 0).
    static constexpr const char* kVideoRefillsKey = "remainning.life";
    static constexpr const char* kFullNoticeBody = "Your energy are full!. It's time to play!";
    static constexpr const char* kLogLine = "UpdateNotification";

    explicit LifeSystemTask(CurrentUser& owner);

    // Time per regenerated unit, set at each start.
    engine::TimeSpan cooldownTime = engine::TimeSpan(0, 3, 0);
    // When the next unit is due; empty while full or before the first start.
    std::optional<engine::DateTime> nextLifeTime;
    // End of an unlimited-energy window; empty when none is open. Nothing in
    // the game opens one; a stored one is honoured.
    std::optional<engine::DateTime> unlimitedLivesEnd;
    CurrentUser& user;

    // The stored count (it needs no profile: it is a preference of its own).
    [[nodiscard]] static int LifeCurrent();
    static void SetLifeCurrent(int value);
    // The installed profile's energy task, or null before one is installed.
    [[nodiscard]] static LifeSystemTask* Installed();
    // AddLife on the installed profile's task (the energy fly-to's landing
    // pieces). Without a profile the count still takes the energy.
    static void AddLifeToInstalled(int amount);

    [[nodiscard]] std::optional<NextCall> OnStart(engine::DateTime now) override;
    // "time" = nextLifeTime and "unlimited" = unlimitedLivesEnd, as tick counts, each only when set.
    void Serialize(pugi::xml_node element) const override;
    // Each attribute when present; false when one is not a tick count.
    [[nodiscard]] bool Deserialize(pugi::xml_node element) override;

    // The task's callback: the catch-up of due units, then the next tick.
    void OnEnergyTick();
    // Adds `amount` (negative to spend) whatever the count, saves the profile,
    // tells the open screens and updates the notice. Nothing while an
    // unlimited window is stored. The timing is left to the next tick.
    void AddLife(int amount);
    // True when no unit is due (full, or not started yet) or the count is at least 100.
    [[nodiscard]] bool IsFull() const;
    // Time to the next unit as "hh:mm:ss"; "..." without a clock time or a due unit.
    [[nodiscard]] std::string GetTimer() const;
    // Sends the "energy full" notice for the moment the hundredth unit
    // arrives, or cancels it when nothing regenerates (count at the cap, no
    // unit due, or an unlimited window).
    void UpdateNotification();

private:
    void NextTickIn(float seconds);
    void NextTickAt(engine::DateTime time);
};

}  // namespace game
