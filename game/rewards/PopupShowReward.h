#pragma once
// The reward card popup: the cards of a chest, the star chest or the wheel's
// ten picks turn over one at a time, each credited when its face shows; one
// extra card may be had for a rewarded video before the last; a grid sums
// them all up. Every card of the list is credited exactly once: a card whose
// face has not shown when the popup closes is credited at the close.
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/rewards/CardData.h"
#include "game/ui/BaseDialog.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

struct RewardParams;

namespace reward {
class CardItem;
class CardItem2;
}  // namespace reward

class PopupShowReward : public BaseDialog {
public:
    static constexpr const char* kVideoLocation = "PopupShowReward";
    static constexpr float kTapHintSeconds = 5.0f;
    static constexpr float kNoThanksSeconds = 2.0f;

    // ---- parts (bound by path when the popup wakes) ----
    engine::Button* btnVideoAds = nullptr;
    engine::Image* imgButtonVideo = nullptr;
    std::string sprite_NotVideo = "btn_grey";
    std::string sprite_HasVideo = "btn_green";
    engine::Button* btnNextCard = nullptr;
    reward::CardItem* cardItem = nullptr;
    engine::Button* btnClose = nullptr;
    engine::GameObject* objAllReward = nullptr;
    std::vector<reward::CardItem2*> cardsItem2;
    engine::Text* txtNoThanks = nullptr;
    engine::Button* btnNoThanks = nullptr;
    engine::Text* txtTapTap = nullptr;
    engine::Text* txtItemsRemaining = nullptr;
    engine::GameObject* objItemsRemaining = nullptr;

    // ---- this showing ----
    std::vector<reward::CardData> listCardData;
    int numberCardCurrent = 0;
    bool isShowVideoAds = false;  // the extra-card offer has been answered

    void Setup(std::shared_ptr<DialogParams> params) override;
    void WalkIn() override;
    void WalkOut() override;

    // A tap on the card area.
    void OnNextCard();
    void OnVideoAds();
    void OnNoThanks();
    void OnClose();
    void OnVideoResult(bool rewarded);

    // Developer options that open the popup with a sample of every card kind.
    static void AddDeveloperOptions();

    [[nodiscard]] bool SummaryShown() const;
    [[nodiscard]] bool IsCredited(std::size_t card) const { return card < credited_.size() && credited_[card]; }

protected:
    void Awake() override;

private:
    void TurnCard(std::size_t index);
    void RefreshRemaining();
    void ShowSummary();
    void CreditRemaining();
    engine::Routine IETapHint();
    engine::Routine IEVideoButton();
    engine::Routine IEOffer();
    engine::Routine IEHideEmpty(int showing);

    std::shared_ptr<RewardParams> params_;
    std::vector<bool> credited_;
    engine::RoutineHandle tapHint_;
    bool valid_ = false;
    bool videoAsked_ = false;
    bool closing_ = false;
    int showing_ = 0;
};

}  // namespace game
