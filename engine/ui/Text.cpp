#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void Text::DrawUi(Renderer& renderer, const DrawState& state) {
    if (text.empty()) return;
    const Rect local = rectTransform().rect();
    const ScreenQuad q = ToScreenQuad(state.toScreen, local);
    // Canvas units to pixels along the label's height (scale and canvas scaler).
    const float pixelsPerUnit = state.toScreen.ApplyVector({0, 1}).Magnitude();
    float size = fontSize;
    if (bestFit && pixelsPerUnit > 0) {
        // Whole sizes from the largest down; binary search keeps long labels cheap.
        int lo = static_cast<int>(std::ceil(std::max(1.0f, minFontSize)));
        int hi = static_cast<int>(std::floor(std::max(static_cast<float>(lo), maxFontSize)));
        int best = lo;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            // Measured in the weight it is drawn in: bold runs wider and would break the line.
            const float px = static_cast<float>(mid) * pixelsPerUnit;
            const float width = wrap ? q.rect.width : 0.0f;
            const Vec2 m = bold ? renderer.MeasureBoldText(text, px, richText, width)
                                : renderer.MeasureText(text, px, richText, width);
            const bool fits = m.y <= q.rect.height + 0.5f && (wrap || m.x <= q.rect.width + 0.5f);
            if (fits) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = static_cast<float>(best);
    }
    lastDrawnSize_ = size;
    TextDraw t;
    t.text = text;
    t.rect = q.rect;
    t.fontSize = size * pixelsPerUnit;
    t.color = DrawColor(state.alpha);
    t.align = alignment;
    t.wrap = wrap;
    t.richText = richText;
    t.bold = bold;
    renderer.DrawText(t);
}

}  // namespace engine
