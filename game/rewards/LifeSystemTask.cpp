/*
 * Keeps two optional moments as tick-count attributes of an XML element, and at start sets a
 * three-minute cooldown without asking for a call.
 */
#include "game/rewards/LifeSystemTask.h"

#include <string>

#include "game/rewards/Schedules.h"

namespace game {
namespace {

void WriteTicks(pugi::xml_node element, const char* name, const std::optional<engine::DateTime>& value) {
    if (value) element.append_attribute(name).set_value(std::to_string(value->Ticks()).c_str());
}

bool ReadTicks(pugi::xml_node element, const char* name, std::optional<engine::DateTime>& value) {
    const pugi::xml_attribute attribute = element.attribute(name);
    // A missing attribute clears the value and still counts as success, so nothing is left over
    // from an earlier load.
    if (!attribute) {
        value.reset();
        return true;
    }
    value = ParseStoredTicks(attribute.value());
    return value.has_value();
}

}  // namespace

LifeSystemTask::LifeSystemTask(CurrentUser& owner) : user(owner) { uniqueID = kUniqueID; }

std::optional<ScheduledTask::NextCall> LifeSystemTask::OnStart(engine::DateTime /*now*/) {
    cooldownTime = engine::TimeSpan(0, 3, 0);
    return std::nullopt;
}

void LifeSystemTask::Serialize(pugi::xml_node element) const {
    WriteTicks(element, "time", nextLifeTime);
    WriteTicks(element, "unlimited", unlimitedLivesEnd);
}

// The && stops at the first bad value: when "time" fails, nextLifeTime is left empty and
// unlimitedLivesEnd keeps what it had.
bool LifeSystemTask::Deserialize(pugi::xml_node element) {
    return ReadTicks(element, "time", nextLifeTime) && ReadTicks(element, "unlimited", unlimitedLivesEnd);
}

}  // namespace game
