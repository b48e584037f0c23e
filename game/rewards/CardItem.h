#pragma once
// The animated reward card of the card reveal: it turns over, and when its
// animation reaches the face event ("footstep" by default) the face shows and
// the prize is credited (location "PopupShowReward"). A card that turns again
// before its face showed never credits the old prize.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class GameObject;
class Image;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace game::reward {

class CardItem : public engine::Component {
public:
    // TICKET_SPIN: the wheel's spin tickets (a ten-pick card on the ticket slot).
    enum class ItemType : int { COIN = 0, GEM = 1, HERO = 2, EPIC_KEY = 3, COMMON_KEY = 4, STONE = 5, TICKET_SPIN = 6 };
    enum class AnimationName : int { IDLE = 0, OPEN = 1, OPEN_COIN = 2, OPEN_END = 3, OPEN_SL = 4, OPEN_SHOW = 5, OPEN_SHOW_COIN = 6 };

    static constexpr const char* kLocation = "PopupShowReward";
    static constexpr float kFaceTurnSeconds = 0.15f;

    // ---- parts (bound by path when the card wakes) ----
    engine::SkeletonGraphic* skeletonGraphic = nullptr;
    engine::Image* imgBack = nullptr;  // the card's back, in the skin's colour
    engine::GameObject* objFace = nullptr;
    engine::Text* txtName = nullptr;
    engine::Text* txtAddValue = nullptr;
    engine::Image* imgIcon = nullptr;
    engine::Image* imgCoin = nullptr;
    engine::Image* imgProgress = nullptr;
    engine::Text* txtPogress = nullptr;
    engine::GameObject* objProgress = nullptr;
    engine::GameObject* objArrow = nullptr;
    engine::GameObject* objCoin = nullptr;
    engine::GameObject* objHero = nullptr;
    // ---- editor data ----
    std::vector<std::string> skinsRank;  // 0 to 8 hero ranks, 1 to 7 stone tiers, last but one currency
    std::vector<std::string> anims;      // by AnimationName
    std::string spriteCoin = "icon_coin";
    std::string spriteGem = "icon_gem";
    std::string spriteEpicKey = "icon_key_epic";
    std::string spriteCommonKey = "icon_key";
    std::string spriteTicketSpin = "icon_ticket";
    std::vector<std::string> spritesProgress;  // enough, not enough
    std::string open_card = "footstep";

    // Runs when the face shows (before the credit); cleared at every turn.
    std::function<void()> OnShowComplete;
    // Runs after every credit of a face; kept across turns.
    std::function<void()> onCredited;
    // False for a prize already credited with what paid for it: the face
    // only shows it. Set before each turn.
    bool creditsOnShow = true;
    bool isShow = false;  // turning, face not yet shown
    ItemType itemType = ItemType::COIN;
    int IDHero = 0;
    int addValue = 0;
    int oldValue = 0;

    // Starts turning one card over.
    void OnShow(ItemType type, int idHero, int value);
    // The face of a doubled hero card: twice the amount shown, the amount credited once more.
    void OnShowHeroProfile2(int idHero, int value);

    // The data store's credit of one prize with the card reveal's location.
    static void Credit(ItemType type, int id, int value);
    // The prize's name as the cards show it (upper case, localised).
    [[nodiscard]] static std::string PrizeName(ItemType type, int id);
    // Whether the hero or the stone tier of a prize exists (other kinds always do).
    [[nodiscard]] static bool PrizeExists(ItemType type, int id);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowFace(bool doubled);
    void ShowHeroFace(int shown);
    void Play(const std::string& skin, AnimationName first, AnimationName loop);
    [[nodiscard]] std::string AnimName(AnimationName a) const;

    engine::SubscriptionToken eventToken_ = 0;
    bool hasFaceEvent_ = true;
    float faceShownFor_ = -1;  // seconds since the face showed; -1 while turning
};

}  // namespace game::reward
