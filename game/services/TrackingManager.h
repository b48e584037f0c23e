#pragma once
// The attribution-tracking hook. The moves and screens that report here keep
// their calls, but the game sends nothing through it: every operation is a
// deliberate no-op.
#include <map>
#include <string>

#include "game/core/SingletonMono.h"

namespace game {

class TrackingManager : public SingletonMono<TrackingManager> {
public:
    void TrackEvent(const std::string& name);
    void TrackEvent(const std::string& name, const std::map<std::string, std::string>& parameters);
    void TrackEvent(const std::string& name, const std::string& key, const std::string& value);

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

}  // namespace game
