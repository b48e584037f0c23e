#pragma once
// The curtain between menu screens: the leaving screen shows it, the view
// switches, and the new view hides it when it has walked in.
#include <functional>

#include "engine/core/Component.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class LoadUIView : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.3f;
    engine::CanvasGroup* canv = nullptr;

    // Activates the curtain, fades it in from its current alpha, then runs the callback.
    void StartoadView(std::function<void()> callback);
    // Fades it out, then runs the callback and deactivates the curtain.
    void EndLoadView(std::function<void()> callback);

protected:
    // Takes the group from the template.
    void Awake() override;
};

}  // namespace game
