#pragma once
// One hero of the conversion dialog's grid: its card, name and fragments
// out of the five a conversion takes. Its button picks the hero for the
// slot being filled.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class CardHero : public engine::Component {
public:
    static constexpr int kFragments = 5;

    engine::Image* imgAvatar = nullptr;
    engine::Image* imgBackground = nullptr;
    int index_fighter = -1;
    engine::Text* txtName = nullptr;
    engine::GameObject* objSelect = nullptr;
    engine::Image* img_progressFragment = nullptr;
    engine::Text* txt_progress = nullptr;
    std::vector<std::string> sprite_progress{"bar_progress", "bar_hp"};  // full, not full

    void OnShow(int i);
    void OnShow2(int i) { OnShow(i); }
    void OnSelectedCard(bool selected);

protected:
    void Awake() override;
};

}  // namespace game
