#pragma once
// Shared helpers of the render tests: pixel statistics over a renderer's frame.
#include <functional>

#include "engine/render/SurfaceRenderer.h"

namespace rendertest {

// Pixels in the area whose colour passes the test.
inline int CountPixels(const engine::SurfaceRenderer& r, engine::Rect area,
                       const std::function<bool(engine::Color)>& test) {
    int n = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.yMax()); ++y)
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.xMax()); ++x)
            if (test(r.ReadPixel(x, y))) ++n;
    return n;
}

inline bool Near(engine::Color a, engine::Color b, float tolerance = 0.03f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance && std::fabs(a.a - b.a) <= tolerance;
}

}  // namespace rendertest
