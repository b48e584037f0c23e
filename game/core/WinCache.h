#pragma once
// The result of a won story fight that has not been credited yet, recorded
// against the story selection of that fight. Stored under "cache.win.level".
#include <array>

namespace game {

struct WinCache {
    int level = 0;
    int map = 0;
    int dif = 0;
    bool isWin = false;
    std::array<bool, 3> isStars{false, false, false};

    template <class V>
    void Fields(V& v) {
        v("level", level);
        v("map", map);
        v("dif", dif);
        v("isWin", isWin);
        v("isStars", isStars);
    }
};

}  // namespace game
