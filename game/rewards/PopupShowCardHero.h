#pragma once
// The hero-card reveal: one won card of hero fragments turns over, and an
// optional rewarded video doubles it. The fragments are the player's (and
// saved) the moment the showing starts, before the card moves, unless the
// caller paid them already; the video's share is credited and saved the
// moment the video pays. The card is only presentation, so a kill at any
// frame loses nothing and gives nothing twice. The reveal cannot be closed,
// by its button or the back key, until its card has opened; a reveal shown
// without a valid card credits nothing and closes itself, so no caller waits
// on it.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/routine/Routine.h"
#include "game/ui/BaseDialog.h"

namespace engine {
class Button;
class GameObject;
class World;
}  // namespace engine

namespace game {

struct PopupShowCardHeroParams;

namespace reward {
class CardItem;
}

class PopupShowCardHero : public BaseDialog {
public:
    static constexpr const char* kVideoLocation = "PopupShowCardHero";
    static constexpr float kHintSeconds = 1.0f;

    // ---- parts (bound by path when the dialog wakes) ----
    reward::CardItem* cardItem = nullptr;
    engine::Button* btnClose = nullptr;
    engine::Button* btnVideoX2 = nullptr;
    engine::GameObject* objTaptap = nullptr;  // "tap to close"

    bool isReadyClose = false;

    void Setup(std::shared_ptr<DialogParams> params) override;
    void WalkIn() override;
    void WalkOut() override;

    void OnShowCard();
    // The card has opened: the dialog may close, and the video is offered when asked for.
    void ItemComplete();
    void OnX2();
    void OnVideoResult(bool rewarded);
    // The close control: only once ready.
    void OnBack();

    // This showing's card (null when it had none).
    [[nodiscard]] const PopupShowCardHeroParams* params() const { return _params.get(); }
    // Fragments this showing credited (the card's and the video's).
    [[nodiscard]] int creditedThisShowing() const { return credited_; }
    [[nodiscard]] bool completed() const { return completed_; }
    // A developer option that reveals a card of three fragments of hero 0, with the video offer.
    static void AddDeveloperOptions();
    // The reveal's part of the state dump.
    [[nodiscard]] static nlohmann::ordered_json DumpState();

protected:
    void Awake() override;

private:
    void Credit(int amount);
    void SetReady(bool ready);
    engine::Routine IEHint();
    engine::Routine IEHideEmpty(int showing);

    std::shared_ptr<PopupShowCardHeroParams> _params;
    engine::RoutineHandle hint_;
    bool valid_ = false;
    bool completed_ = false;
    bool videoAsked_ = false;
    bool videoCredited_ = false;
    int credited_ = 0;
    int showing_ = 0;
};

}  // namespace game
