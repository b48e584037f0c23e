#pragma once
// The lucky cards offered after some story fights: three cards hold gems,
// coins and a random hero's fragments (more on a chapter's last level); the
// first card taken is free, each other one costs a rewarded video. The battle
// HUD activates the offer and waits until it has put itself away.
//
// One card opens at a time: the moment a card starts opening (its video
// asked for, its dialog up) the others lock behind a video and no other card
// or the close button answers, so no second free card can be taken under a
// dialog. Closing turns the unopened cards over for a moment and pays none.
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/core/Component.h"
#include "game/rewards/LuckyCardItem.h"

namespace engine {
class Button;
class Text;
class World;
}  // namespace engine

namespace game {

class PopupLuckyCard : public engine::Component {
public:
    static constexpr int kGems = 20, kGemsFinal = 30;
    static constexpr int kCoins = 1000, kCoinsFinal = 2000;
    static constexpr int kFragments = 5, kFragmentsFinal = 10;
    // How long the unopened prizes stay on show after closing, and the short
    // pause when there are none.
    static constexpr float kShowUnopenedSeconds = 1.5f;
    static constexpr float kCloseSeconds = 0.1f;
    static constexpr const char* kDoneNote = "I'm Done";

    // ---- parts (bound by path when the offer wakes) ----
    std::array<lucky::CardItem*, 3> cardItems{};
    engine::Text* txtNote = nullptr;
    engine::Button* btnClose = nullptr;
    engine::Text* txtBest = nullptr;
    std::vector<engine::Text*> txtOpen;  // the cards' open-button captions

    // Raised each time a card has opened.
    engine::Event<> OnOpenCard;

    // Deals the three prizes to the cards in a random order.
    void OnShow();
    // Locks every card still free behind a video; notes when all are open.
    void OnOpenCardEvent();
    // The close button: the unopened prizes are shown, then the offer goes.
    void OnClose();

    // A card asks to start opening: refused while another card opens or the
    // offer closes. When granted, every other free card locks at once.
    [[nodiscard]] bool BeginOpening(const lucky::CardItem& card);
    [[nodiscard]] bool IsOpening(const lucky::CardItem& card) const { return opening_ == &card; }
    [[nodiscard]] bool opening() const { return opening_ != nullptr; }
    // The card's video paid nothing: it stays locked and the offer answers again.
    void EndOpening(const lucky::CardItem& card);
    // The card has paid and marked itself opened.
    void CardOpened(const lucky::CardItem& card);
    [[nodiscard]] bool closing() const { return closing_; }

    // The offer's part of the state dump (null when the battle has none).
    [[nodiscard]] static nlohmann::ordered_json DumpState();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Runs before the HUD's own back-key handling, so one press that closes a
    // dialog above the offer does not close the offer too.
    [[nodiscard]] int UpdateOrder() const override { return -1; }
    void Update() override;

private:
    engine::Routine IEClose(bool turnedOver);

    const lucky::CardItem* opening_ = nullptr;
    bool closing_ = false;
    std::string note_;  // the caption as the layout has it
};

}  // namespace game
