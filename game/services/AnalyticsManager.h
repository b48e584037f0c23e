#pragma once
// The game's component around the analytics service. Nothing is sent before
// it is initialised, and no failure of the service ever reaches a caller.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/SingletonMono.h"
#include "game/services/RemoteConfig.h"

namespace game {

class AnalyticsManager : public SingletonMono<AnalyticsManager> {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    static AnalyticsManager& instance() { return I(); }

    bool IsInit = false;
    RemoteConfig remote;
    // Where sent events go: the analytics service once it is connected; tests
    // record here.
    std::function<void(const std::string& name, const Parameters& parameters)> sink;

    // The start-up routine: checks the service and sets the manager up. (Until
    // the analytics service is connected there is nothing to check, so the
    // manager stays uninitialised: nothing is sent and remote reads give
    // their built-in defaults.)
    void OnStartAnalytics() {}

    void LogEvent(const std::string& name, const Parameters& parameters = {});
    void earn_virtual_currency(const std::string& itemsID, const std::string& value, const std::string& action,
                               const std::string& location);
    void spend_virtual_currency(const std::string& itemsID, const std::string& value, const std::string& action,
                                const std::string& location);
};

}  // namespace game
