#pragma once
// The lock state of one skill button: a locked button shows its locked look
// and no pressed look; presses of it are ignored by the input reader.
#include <string>

namespace engine {
class OnScreenButton;
}

namespace game {

struct LockInput {
    engine::OnScreenButton* touchButtonSprite = nullptr;  // the on-screen button, when the HUD has one
    std::string spriteLock;    // the button's look while locked
    std::string normalSprite;  // and while free
    bool enable = false;       // locked

    [[nodiscard]] bool Enable() const { return enable; }
    void SetEnable(bool locked);
};

}  // namespace game
