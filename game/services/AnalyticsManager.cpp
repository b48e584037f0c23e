#include "game/services/AnalyticsManager.h"

namespace game {

void AnalyticsManager::LogEvent(const std::string& name, const Parameters& parameters) {
    if (!IsInit || !sink) return;
    try {
        sink(name, parameters);
    } catch (...) {
        // A failing send is swallowed: the event is simply not sent.
    }
}

void AnalyticsManager::earn_virtual_currency(const std::string& itemsID, const std::string& value,
                                             const std::string& action, const std::string& location) {
    LogEvent("earn_virtual_currency", {{"action", action}, {"itemsID", itemsID}, {"value", value}, {"location", location}});
}

void AnalyticsManager::spend_virtual_currency(const std::string& itemsID, const std::string& value,
                                              const std::string& action, const std::string& location) {
    LogEvent("spend_virtual_currency", {{"action", action}, {"itemsID", itemsID}, {"value", value}, {"location", location}});
}

}  // namespace game
