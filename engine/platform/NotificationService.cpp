/*
 * Builds a JSON snapshot of the service from the two virtual getters Scheduled and Delivered, so
 * each implementation gets the same dump format, in the order its getters return.
 */
#include "engine/platform/NotificationService.h"

#include "engine/serial/DateTime.h"

namespace engine {

nlohmann::ordered_json NotificationService::Dump() const {
    auto time = [](std::int64_t ticks) { return DateTime(ticks).ToRoundTripString(); };
    nlohmann::ordered_json scheduled = nlohmann::ordered_json::array();
    for (const ScheduledNotice& s : Scheduled())
        scheduled.push_back({{"id", s.id},
                             {"channel", s.channel},
                             {"title", s.notification.title},
                             {"time", time(s.notification.fireTimeTicks)}});
    nlohmann::ordered_json delivered = nlohmann::ordered_json::array();
    for (const DeliveredNotice& d : Delivered())
        delivered.push_back({{"id", d.id},
                             {"channel", d.channel},
                             {"title", d.notification.title},
                             {"time", time(d.notification.fireTimeTicks)},
                             {"deliveredAt", time(d.deliveredTicks)},
                             {"whileClosed", d.whileClosed}});
    // An inner list that starts with a string is read by the JSON library as a key and its value,
    // so this makes an object; both keys are present even when their arrays are empty.
    return {{"scheduled", scheduled}, {"delivered", delivered}};
}

}  // namespace engine
