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
    // The win popup has credited the win's reward and moved the track on (in
    // the same save as this mark); what is left is the stars and the level's
    // completion. Kept beside the record, under "cache.win.level.paid", so the
    // record's stored text stays as it was; a record without it has had
    // nothing credited.
    bool paid = false;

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
