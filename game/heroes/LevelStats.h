#pragma once
// One row of the level-feature strip: the bonus a hero level unlocks, its
// icon, and whether it is reached yet.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class LevelStats : public engine::Component {
public:
    engine::Text* txtDesc = nullptr;
    engine::GameObject* objLock = nullptr;
    engine::GameObject* objUnlock = nullptr;
    engine::Image* imgBG = nullptr;  // on this object
    engine::Image* imgIcon = nullptr;
    engine::Button* button = nullptr;  // on this object

    // The text centred on a locked row, upper-right on an unlocked one.
    void SetData(const std::string& desc, bool isLocked, const std::string& background, const std::string& icon);

protected:
    void Awake() override;
};

}  // namespace game
