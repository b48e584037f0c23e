#pragma once
// One free video gift: it pays its reward with the video that reaches its
// cost (and with every video after that while it stays open), and takes at
// most its daily cap of videos a day.
#include <string>

#include "engine/core/Component.h"
#include "game/core/GameTypes.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class FreeGiftItem : public engine::Component {
public:
    static constexpr const char* kLocation = "FreeGiftItem";

    int index = 0;  // the cell in the design data
    CurrencyType currencyItem = CurrencyType::MAREVE;
    int Value = 0;
    std::string key;       // videos counted towards the reward
    std::string keyDaily;  // today's videos
    int max_value_daily = 0;
    int cost = 1;
    bool isSaveValue = false;
    engine::Text* txtRemaining = nullptr;
    engine::Text* costProgress = nullptr;
    engine::Text* txtValue = nullptr;
    engine::Image* imgBG = nullptr;
    std::string sprite_enable;  // layout data
    std::string sprite_black;
    engine::GameObject* objAnim = nullptr;

    // Takes the cell's design data.
    void Configure(int cell);
    void OnShow();
    void OnShowReward();
    [[nodiscard]] bool IsOpen() const;

protected:
    void Awake() override;
};

}  // namespace game
