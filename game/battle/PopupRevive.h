#pragma once
// The revive offer of a lost fight, made once per battle by the player's
// death sequence. Game time stands still while it is up; its ten-second
// countdown runs in real time. Ways out: the free revive of the very first
// offer, a free-revival token, 100 gems, a rewarded video, or giving up
// (which, like running out of time, loses the match).
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class PopupRevive : public engine::Component {
public:
    static constexpr float kCountdown = 10.0f;
    // The give-up button waits this many real seconds.
    static constexpr float kNoThanksDelay = 3.0f;
    static constexpr int kGemPrice = 100;
    static constexpr const char* kLocation = "PopupRevive";
    static constexpr const char* kFirstOfferKey = "revive.tut";

    engine::Image* imgProgress = nullptr;
    engine::Button* btnNoThank = nullptr;
    engine::Button* btnRevive = nullptr;
    engine::Button* btnReviveGem = nullptr;
    engine::Text* txtGem = nullptr;
    engine::Button* btnFree = nullptr;
    engine::GameObject* objTutorial = nullptr;
    engine::GameObject* objNormal = nullptr;
    engine::Text* txtFreeRevival = nullptr;
    engine::Button* btnFreeRevival = nullptr;
    engine::Text* txtDesc = nullptr;
    engine::Text* txtTitle = nullptr;

    float timer = kCountdown;
    bool isPause = false;
    bool isInit = false;

    // Stops game time and shows the offer (the view manager calls it).
    void OnShow();
    void OnFreeRevival();
    void OnFree();
    void OnReviveGem();
    void OnVideo();
    void OnNoThanks();

    // How the last offer ended ("" while it runs): "free", "token", "gems",
    // "video", "declined", "timedOut".
    std::string outcome;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Routine IEStart();
    void Revive(const char* how);
    // Gives up or runs out: the match is lost, once.
    void Lose(const char* how);
    bool wired_ = false;
};

}  // namespace game
