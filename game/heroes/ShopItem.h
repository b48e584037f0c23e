#pragma once
// One hero card of the hero screen's carousel: the portrait in the hero's
// form, its rank, the lock while locked, and the fragment bar towards the
// next level (or towards the unlock). Tapping it brings it to the centre.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ScrollRect;
class StateAnimator;
class Text;
}  // namespace engine

namespace game {

class ShopItem : public engine::Component {
public:
    int fighterIndex = 0;
    engine::Image* img_fighter = nullptr;
    engine::GameObject* objLock = nullptr;
    engine::GameObject* objActive = nullptr;  // the fighting hero's mark
    engine::Image* imgBackground = nullptr;   // on this object
    engine::Image* imgRank = nullptr;
    engine::StateAnimator* anim = nullptr;  // "Selected" while the carousel stands on it
    engine::Image* img_progressFragment = nullptr;
    engine::GameObject* obj_progress = nullptr;
    std::vector<std::string> sprite_progress{"bar_xp", "bar_progress"};  // [0] full, [1] not full
    engine::Text* txt_progress = nullptr;
    engine::Text* txtLevel = nullptr;
    engine::GameObject* objArrowUpgrade = nullptr;
    engine::Button* button = nullptr;        // on this object
    engine::ScrollRect* magnetic = nullptr;  // the carousel, set by the screen

    // The fill of `have` towards `target`: a target of 0 or less is reached.
    [[nodiscard]] static float Fill(int have, int target);

    void OnShow(int hero);
    // Brings card `id` to the centre unless the carousel already stands on it.
    void Jump(int id);
    void OnSelectedCard();
    void OnUnSelectedCard();

protected:
    // Takes the portrait, the marks and the fragment bar from the template and
    // wires the card's own button.
    void Awake() override;
};

}  // namespace game
