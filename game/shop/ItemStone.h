#pragma once
// One soul-stone cell of the merge and split panel: a tier the player owns
// (with the count held), or a slot of a trade (with the count it shows; an
// empty slot has tier -1). A press reports its tier to the panel.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class ItemStone : public engine::Component {
public:
    int ID = -1;  // the tier; -1: an empty slot
    // ---- parts (bound by path when the cell wakes) ----
    engine::Image* imgAvatar = nullptr;
    engine::Image* imgBackground = nullptr;
    engine::Text* txtValue = nullptr;
    engine::GameObject* objSelect = nullptr;
    engine::Text* txtName = nullptr;
    engine::Image* imgStar = nullptr;
    std::string spriteReset = "card_slot_empty";

    // A tier cell: the stones held of tier ID.
    void OnShow();
    // A slot: tier `id` showing `value`.
    void OnShow(int id, int value);
    void OnReset();
    void OnSelectedCard(bool isSelected);
    // Click sound, then the panel hears of tier ID.
    void OnClickButton();

    // "Soul" and the tier's rank letter, as the cells name a tier.
    [[nodiscard]] static std::string TierName(int tier);

protected:
    void Awake() override;

private:
    // The panel may show a cell before the cell has woken.
    void BindParts();
    void ShowLook(int value);
    bool bound_ = false;
};

}  // namespace game
