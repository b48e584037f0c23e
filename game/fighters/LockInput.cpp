#include "game/fighters/LockInput.h"

#include "engine/input/OnScreenButton.h"
#include "engine/ui/Image.h"

namespace game {

void LockInput::SetEnable(bool locked) {
    enable = locked;
    if (touchButtonSprite == nullptr) return;
    touchButtonSprite->pressedEnabled = !locked;
    if (engine::Image* image = touchButtonSprite->image) {
        const std::string& look = locked ? spriteLock : normalSprite;
        if (!look.empty()) image->look = look;
        // A locked button is greyed as well, whatever its locked look.
        image->grey = locked;
    }
}

}  // namespace game
