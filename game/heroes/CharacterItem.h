#pragma once
// The hero cell of the hero pickers: portrait, rank badge, background by
// rank (a locked look while the hero is locked), name, lock mark and the
// chosen mark.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class CharacterItem : public engine::Component {
public:
    engine::Image* img_fighter = nullptr;
    int fighterIndex = 0;
    engine::GameObject* objLock = nullptr;  // optional
    engine::GameObject* objActive = nullptr;
    engine::Button* btnSelect = nullptr;    // on this object
    engine::Image* imgBackground = nullptr;  // on this object
    engine::Image* imgRank = nullptr;
    engine::Text* _name = nullptr;

    void ShowData(int hero);
    void SetChoosed(bool b);

protected:
    void Awake() override;
};

}  // namespace game
