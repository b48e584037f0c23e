#pragma once
// One cell of the online gifts: a gift of the online row (unlocked by four
// minutes of play after the one before it) or of the video row (one rewarded
// video each, after the online gift beside it). Its state is read from the
// stored counters; a press tests that state again, never the cell's look.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/GameTypes.h"

namespace engine {
class GameObject;
class Image;
class ScalePulse;
class Text;
}  // namespace engine

namespace game {

class ItemOnlineReward : public engine::Component {
public:
    enum class ItemState : int { COLLECTED = 0, TIMER_COUNTDOWN = 1, WAIT_COLLECT = 2, WAIT_COUNTDOWN = 3 };
    static constexpr const char* kLocation = "ItemOnlineReward";

    bool isVideo = false;
    int index = 0;  // the cell's place in its row
    CurrencyType currencyType = CurrencyType::MAREVE;
    int baseValue = 0;
    engine::Image* imageBG = nullptr;
    std::vector<std::string> spritesBG;  // by ItemState (layout data)
    engine::Image* imgArrow = nullptr;
    std::string sprite1;  // the arrow while counting down or collectable
    std::string sprite2;
    engine::GameObject* objCollect = nullptr;
    engine::GameObject* objTimer = nullptr;
    engine::Text* txtTimer = nullptr;
    engine::Text* txtValue = nullptr;
    engine::Image* imgIcon = nullptr;
    engine::ScalePulse* skeletonGraphic = nullptr;  // moves only while counting down
    ItemState itemState = ItemState::WAIT_COUNTDOWN;

    // The amount in the chapter reached.
    [[nodiscard]] int Value() const;
    void OnShow(ItemState state);
    // Every frame while the panel is set up: the countdown.
    void OnUpdate();
    void OnCollect(int i);
    void OnCollectVideo(int j);

    // ---- the rules, from the stored counters ----
    [[nodiscard]] static ItemState OnlineState(int i);
    // The video row's states, cell 0 first.
    [[nodiscard]] static std::vector<ItemState> VideoStates(int cells);
    [[nodiscard]] static ItemState VideoState(int j);

protected:
    void Awake() override;
};

}  // namespace game
