#pragma once
// One of the three lucky cards after a story fight: its prize (coins, gems or
// a hero's fragments) is shown face up from the start; the first card the
// player takes is free, the others cost a rewarded video each. A card pays
// through the reward-grant dialog (coins, gems) or the hero-card reveal
// (fragments), which credit and save the prize as they open; the card only
// marks itself opened. Kept apart from the reward popup's card
// (game::reward::CardItem) in its own namespace.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/GameTypes.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class PopupLuckyCard;

namespace lucky {

// The widgets of one prize display.
struct CardItemCurrency {
    engine::Text* txtValue = nullptr;
    engine::Image* imgIcon = nullptr;
    engine::GameObject* obj = nullptr;

    // Shows the display with "x" and the amount; a hero's fragments show its avatar.
    void OnShow(int value, CurrencyType currency, int IDHero);
};

class CardItem : public engine::Component {
public:
    enum class STATE : int { FREE = 0, LOCKED_VIDEO = 1, UNLOCKED = 2, UNLOCKED_2 = 3 };
    static constexpr const char* kVideoLocation = "Lucky_Card";
    static constexpr const char* kGrantLocation = "LuckyCard";

    PopupLuckyCard* popupParent = nullptr;
    int ID = 0;

    // ---- parts (bound by path when the card wakes) ----
    engine::Image* imgBackground = nullptr;
    engine::Button* btnVideoAds = nullptr;
    engine::Button* btnFree = nullptr;
    std::array<CardItemCurrency, 2> typeReward{};  // 0 coins or gems, 1 hero fragments
    engine::GameObject* objLock = nullptr;
    engine::GameObject* objTick = nullptr;
    engine::Image* imgIconCoin = nullptr;
    // ---- editor data (from the layout) ----
    std::array<std::string, 2> spriteBG{"card_back", "card_face"};  // closed, opened
    std::string spriteCoin = "icon_coin";
    std::string spriteGem = "icon_gem";

    STATE state = STATE::FREE;
    int value = 0;
    int IDHero = 0;
    CurrencyType currency = CurrencyType::MAREVE;

    // Either button: a free card opens, a locked one asks for a video first.
    void OnOpenCard();
    // Pays the prize through its dialog, then marks the card opened.
    void OpenCard();
    // Stores the prize and redraws the card for its state.
    void OnRefreshUI(int value, CurrencyType currency, int IDHero);
    void Redraw() { OnRefreshUI(value, currency, IDHero); }

    [[nodiscard]] static const char* StateName(STATE state);

protected:
    void Awake() override;

private:
    void Opened();
};

}  // namespace lucky
}  // namespace game
