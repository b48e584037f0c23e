#include "game/services/TrackingManager.h"

namespace game {

// Attribution is switched off for this game; the hooks stay so callers need
// no change if it is ever switched on.
void TrackingManager::TrackEvent(const std::string& /*name*/) {}
void TrackingManager::TrackEvent(const std::string& /*name*/, const std::map<std::string, std::string>& /*parameters*/) {}
void TrackingManager::TrackEvent(const std::string& /*name*/, const std::string& /*key*/, const std::string& /*value*/) {}

void TrackingManager::Start() {}
void TrackingManager::OnApplicationPause(bool /*paused*/) {}
void TrackingManager::OnApplicationQuit() {}

}  // namespace game
