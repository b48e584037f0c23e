#pragma once
// Rewarded videos and interstitials. (Until the advert service is connected no
// video is ever ready.)
#include "game/core/SingletonMono.h"

namespace game {

class AdsManager : public SingletonMono<AdsManager> {
public:
    [[nodiscard]] bool IsVideoReady() const { return videoReady; }
    bool videoReady = false;
};

}  // namespace game
