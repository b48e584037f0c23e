#pragma once
// One effect a fighter shows: the template it comes from and where it
// appears, in the body's frame (so it follows the facing).
#include <string>

#include "engine/core/Math.h"

namespace game {

struct FighterEffectItem {
    std::string prefab;  // template path; empty: the effect is not shown
    engine::Vec3 offset{};

    template <class V>
    void Fields(V& v) {
        v("prefab", prefab);
        v("offset", offset);
    }
};

}  // namespace game
