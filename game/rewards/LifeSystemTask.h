#pragma once
// The energy task: the twelfth timed task of the profile. This holds its
// stored timing (when the next unit is due, the end of an unlimited window)
// and reads and writes the profile's "life" element; the regeneration itself
// is not run yet, so registering it installs no pending call.
#include <optional>

#include "engine/serial/DateTime.h"
#include "engine/serial/TimeSpan.h"
#include "game/rewards/ScheduledTask.h"

namespace game {

class CurrentUser;

class LifeSystemTask final : public ScheduledTask {
public:
    static constexpr const char* kElement = "life";
    static constexpr const char* kUniqueID = "Life";

    explicit LifeSystemTask(CurrentUser& owner);

    // Time per regenerated unit, set at each start.
    engine::TimeSpan cooldownTime = engine::TimeSpan(0, 3, 0);
    // When the next unit is due; empty while full or before the first start.
    std::optional<engine::DateTime> nextLifeTime;
    // End of an unlimited-energy window; empty when none is open.
    std::optional<engine::DateTime> unlimitedLivesEnd;
    CurrentUser& user;

    [[nodiscard]] std::optional<NextCall> OnStart(engine::DateTime now) override;
    // "time" = nextLifeTime and "unlimited" = unlimitedLivesEnd, as tick counts, each only when set.
    void Serialize(pugi::xml_node element) const override;
    // Each attribute when present; false when one is not a tick count.
    [[nodiscard]] bool Deserialize(pugi::xml_node element) override;
};

}  // namespace game
