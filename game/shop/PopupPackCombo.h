#pragma once
// One panel of the combo pack carousel: its offer and price labels, its
// contents (heroes to unlock, coins, gems, soul-stone arrays, or the starter
// pack), and its buy button, which takes the offer through the carousel.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class PopupCombo;

class PopupPackCombo : public engine::Component {
public:
    // ---- editor data (from the layout) ----
    std::string sku1;  // the pack's offer
    std::string sku2;  // its crossed-out full price
    std::string usdSku1 = "$0.99";  // price texts when the catalogue has none
    std::string usdSku2 = "$1.99";
    int id = 0;  // the pack id: the panel's position in the carousel
    std::vector<int> idItem;  // heroes to unlock, in order
    int coin = 0;
    int gem = 0;
    std::vector<int> id_scroll;     // soul-stone tiers
    std::vector<int> value_scroll;  // and their amounts
    bool isStarterPack = false;

    // ---- parts (bound by path when the panel wakes) ----
    engine::Button* btnBuy = nullptr;
    engine::Text* txtSku1 = nullptr;
    engine::Text* textSku2 = nullptr;
    engine::Text* txtContents = nullptr;
    engine::GameObject* objFake = nullptr;
    PopupCombo* popupCombo = nullptr;
    bool isShow = false;

    void OnShow();
    void OnHide();
    void OnBuy();
    // What the panel gives, as its contents label reads.
    [[nodiscard]] std::string ContentsText() const;

protected:
    void Awake() override;
};

}  // namespace game
