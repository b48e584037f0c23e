#pragma once
// Keyboard and gamepad reach for the dialogs: the dialog on top (or the
// language picker over it) has one focused button, shown by its highlight
// tint; the direction keys or the stick move the focus through its buttons
// in their order, and Enter, Space or the gamepad's A press it, exactly as
// a tap would. Lives beside the dialog manager.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class DialogFocus : public engine::Component {
public:
    static constexpr float kStickThreshold = 0.5f;

    [[nodiscard]] engine::Button* focused() const { return focused_.get(); }
    // The object whose buttons take the keyboard now: the language picker,
    // else the shown top dialog, else a shown lose or revive popup, else a
    // shown screen of those offered (below); null when none is up.
    [[nodiscard]] static engine::GameObject* FocusRoot();
    // A screen outside the dialog and view managers (an after-fight offer)
    // takes the keys while it is active and nothing above it is shown;
    // withdrawn when it goes, and forgotten when its object is destroyed.
    static void Offer(engine::GameObject& root);
    static void Withdraw(const engine::GameObject& root);

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Focus(engine::Button* button);

    engine::Ref<engine::Button> focused_;
    engine::GameObject* root_ = nullptr;
    int lastStep_ = 0;  // the direction held last frame: -1, 0 or +1
};

}  // namespace game
