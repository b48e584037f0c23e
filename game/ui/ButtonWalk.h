#pragma once
// Keyboard and gamepad on a screen's own buttons: the direction keys or the
// stick move a highlight through the shown, interactable buttons below a
// root, in their order (wrapping); Enter, Space or A press the highlighted
// one, exactly as a tap would. The screen steps it once per frame.
#include <initializer_list>

#include "engine/core/Ref.h"
#include "game/ui/MenuNavigation.h"

namespace engine {
class Button;
class GameObject;
class World;
}  // namespace engine

namespace game {

class ButtonWalk {
public:
    // One frame. While `blocked` (a dialog or a video on top, the screen not
    // on show) the highlight is dropped and no key acts. With nothing
    // highlighted the walk starts on the first of `preferred` that is shown,
    // else on the first button.
    void Step(engine::World& world, engine::GameObject& root, bool blocked,
              std::initializer_list<engine::Button*> preferred);
    void Drop();
    [[nodiscard]] engine::Button* focused() const { return focused_.get(); }

private:
    void Focus(engine::Button* button);
    engine::Ref<engine::Button> focused_;
    MenuNavigation navigation_;
};

}  // namespace game
