#pragma once
// A still summary card: one prize with its icon, name, background and amount.
#include <string>

#include "engine/core/Component.h"
#include "game/core/GameTypes.h"
#include "game/rewards/CardItem.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game::reward {

class CardItem2 : public engine::Component {
public:
    engine::Text* txtName = nullptr;
    engine::Image* imgIcon = nullptr;      // hero avatar
    engine::Text* txtValue = nullptr;
    engine::Image* imgBackground = nullptr;
    engine::Image* imgIconFrag = nullptr;  // fragment badge
    engine::Image* imgMoney = nullptr;     // currency or stone icon
    std::string spriteCoin = "icon_coin";
    std::string spriteGem = "icon_gem";
    std::string spriteEpicKey = "icon_key_epic";
    std::string spriteCommonKey = "icon_key";
    std::string spriteTicketSpin = "icon_ticket";

    // Takes the parts by path (once; waking does it too). A parent that
    // shows the card before the card has woken calls it first.
    void BindParts();

    void OnShow(CardItem::ItemType type, int id, int value);
    // By currency, without a name.
    void OnShowItem(CurrencyType currency, int id, int value);

protected:
    void Awake() override;

private:
    void ShowMoney(const std::string& look, int background);
    void ShowHero(int hero);
};

}  // namespace game::reward
