#pragma once
// A text label in the interface. Rich text understands <color=#RRGGBB(AA)>,
// <b> and <size=N>; best fit shrinks the font (never below minFontSize) until
// the text fits the rect.
#include <string>

#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 24;
    TextAlign alignment = TextAlign::UpperLeft;
    bool richText = true;
    bool wrap = true;
    bool bold = false;
    bool bestFit = false;
    float minFontSize = 10;
    float maxFontSize = 40;

    // The font size used at the last draw, in canvas units (best fit may shrink it).
    [[nodiscard]] float lastDrawnFontSize() const { return lastDrawnSize_; }

    void DrawUi(Renderer& renderer, const DrawState& state) override;

private:
    float lastDrawnSize_ = 0;
};

}  // namespace engine
