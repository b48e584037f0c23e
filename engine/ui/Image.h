#pragma once
// A sprite in the interface: a look from the look library, tinted, optionally
// filled part-way (bars, cool-down dials) and optionally greyed out.
#include <string>

#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    std::string look;  // empty: a plain box of the colour
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // 0: left / bottom / top, 1: right / top
    bool grey = false;   // the grey-out material

    void SetFillAmount(float amount) { fillAmount = Mathf::Clamp01(amount); }
    // Sizes the rect to the look's own size, when the look library knows one.
    void SetNativeSize();

    void DrawUi(Renderer& renderer, const DrawState& state) override;
};

}  // namespace engine
