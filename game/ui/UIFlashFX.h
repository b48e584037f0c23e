#pragma once
// A shine that sweeps across a button: its child "UIFlashFX" (an image) fades
// in and out while it slides from its place to the mirror of it, then rests
// for `Interval` seconds, over and over while the button is shown.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

namespace engine {
class Image;
}

namespace game {

class UIFlashFX : public engine::Component {
public:
    static constexpr const char* kChildName = "UIFlashFX";
    static constexpr float kPeakAlpha = 0.8f;

    float Duration = 0.6f;  // one sweep, seconds
    float Interval = 2.5f;  // the rest between sweeps, seconds

    [[nodiscard]] engine::Image* flash() const { return mFlashFX; }
    [[nodiscard]] engine::Vec2 initialPosition() const { return mFXInitPos; }

protected:
    void OnEnable() override;

private:
    engine::Routine Sweep();
    engine::Image* mFlashFX = nullptr;
    engine::Vec2 mFXInitPos{};
    bool looked_ = false;
};

}  // namespace game
