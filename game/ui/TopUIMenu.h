#pragma once
// The currency strip of the menu screens: coins, gems, energy and wheel
// tickets, with shortcuts to the shop. While enabled it follows the balances
// and tells the dialog manager where the reward fly-to pieces land.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class TopUIMenu : public engine::Component {
public:
    engine::Text* txtCoin = nullptr;
    engine::Text* txtGem = nullptr;
    engine::Text* txtTicket = nullptr;      // energy
    engine::Text* txtTicketSpin = nullptr;  // wheel tickets, optional
    engine::RectTransform* tfCoin = nullptr;  // the coin block
    std::vector<engine::GameObject*> objX2;   // a doubled gem pack is on offer
    engine::RectTransform* vtCoin = nullptr;
    engine::RectTransform* vtGem = nullptr;
    engine::RectTransform* vtTicket = nullptr;  // optional
    engine::RectTransform* vtDogtag = nullptr;  // optional
    engine::RectTransform* vtParrent = nullptr;  // the bar's own rect, taken when enabled

    void OnRefreshItem();
    void OnShowCoinPacks();
    void OnShowGemPacks();
    void OnShowTicket();
    void OnShowTicketSpin();

    // Writes the landing places of the fly-to pieces into the dialog manager.
    void PublishTargets();

protected:
    // Takes the labels, the anchors of the fly-to targets and the plus buttons from the template.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
