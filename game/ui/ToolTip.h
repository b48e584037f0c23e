#pragma once
// The information bubble of the talent screen and the hero stat buttons,
// shown by the dialog manager beside its stack.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class ToolTip : public engine::Component {
public:
    engine::RectTransform* rtfToolTip = nullptr;
    engine::RectTransform* rtfBg = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::Text* txtInfo = nullptr;
    engine::Button* btnClose = nullptr;
    std::function<void()> onHide;

    // Shows the bubble at a world position, kept inside the screen, pointing
    // down from above or up from below; closes itself after hideTime when > 0.
    void Show(engine::Vec3 position, const std::string& title, const std::string& info, std::function<void()> hide,
              float hideTime);
    // The timed close and the close button: deactivates and runs onHide.
    void OnClose();
    // Deactivates without running onHide (the manager's back-key close).
    void CloseSilently();

protected:
    void Awake() override;
};

}  // namespace game
