#pragma once
// The after-fight free spin: a wheel of eight hero-fragment prizes that turns
// once for a rewarded video, at most five times a day. The battle HUD
// activates it after some lost story fights and waits until it has put
// itself away.
//
// The spin is drawn, counted and credited in one save the moment the video
// pays; the wheel's turn and the card reveal that follows only present that
// prize, so a kill at any frame loses nothing and gives nothing twice. While
// the wheel turns, the close button and the back key do nothing.
#include <array>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/rewards/RewardConfig.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

namespace reward {
class CardItem2;
}

class PopupFreeSpin : public engine::Component {
public:
    static constexpr int kSlots = 8;
    static constexpr int kDailySpins = 5;
    static constexpr const char* kVideoLocation = "PopupFreeSpin";
    static constexpr const char* kGrantLocation = "PopupFreeSpin";
    static constexpr const char* kSlotStream = "freespin";
    // From the wheel's stop to the reveal, and the closing's length.
    static constexpr float kPaySeconds = 0.5f;
    static constexpr float kCloseSeconds = 0.5f;

    // ---- parts (bound by path when the offer wakes) ----
    engine::GameObject* RotateObject = nullptr;  // the wheel
    std::array<reward::CardItem2*, kSlots> cardItem{};  // slot i at 45 × i degrees
    engine::Button* btnClose = nullptr;
    engine::Button* btnVideo = nullptr;
    engine::Text* txtFree = nullptr;
    engine::Text* txtCancel = nullptr;
    engine::Text* txtRemaining = nullptr;
    engine::Text* txtRemainingValue = nullptr;

    std::array<RewardConfig, kSlots> configHero{};
    bool isSpinning = false;

    // The video button: a video, and with its reward the spin.
    void OnVideo();
    // The close button and the back key: nothing while a spin runs.
    void OnBack();
    // Puts the offer away.
    void OnClose();

    // The slot the last spin drew (-1 before one).
    [[nodiscard]] int drawnSlot() const { return drawnSlot_; }
    [[nodiscard]] bool spun() const { return spun_; }
    [[nodiscard]] bool closing() const { return closing_; }
    // The offer's part of the state dump (null when the battle has none).
    [[nodiscard]] static nlohmann::ordered_json DumpState();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Before the HUD's own back-key handling (see PopupLuckyCard).
    [[nodiscard]] int UpdateOrder() const override { return -1; }
    void Update() override;

private:
    void Spin();
    void OnRemaining();
    engine::Routine IEPay(int slot);
    engine::Routine IEClose();

    int drawnSlot_ = -1;
    bool spun_ = false;
    bool videoAsked_ = false;
    bool closing_ = false;
    int showing_ = 0;
};

}  // namespace game
