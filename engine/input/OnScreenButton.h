#pragma once
// An on-screen button of the touch-controls kit: pressing it with a pointer
// holds the kit button of its name (as the on-screen source) until the
// pointer lets go. While held it shrinks a little, unless the pressed look is
// switched off (a locked skill button). With a canvas group on its object it
// rests at `restAlpha` (see-through over the fight) and is opaque while held.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine {

class Image;

class OnScreenButton : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    static constexpr float kPressedScale = 0.9f;

    std::string button;           // the kit's button name ("ATK", "KI"...)
    bool pressedEnabled = true;   // show the pressed look while held
    float restAlpha = 1.0f;       // the canvas group's alpha while not held
    Image* image = nullptr;       // on the same object, found when it wakes

    [[nodiscard]] bool held() const { return held_; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    void Show();
    bool held_ = false;
};

}  // namespace engine
