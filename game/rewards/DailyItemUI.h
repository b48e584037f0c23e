#pragma once
// One cell of the daily-gift calendar: its day caption, the gift's icon and
// amount, the today mark and the taken mark.
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class DailyItemUI : public engine::Component {
public:
    enum class State : int { FUTURE = 0, TODAY = 1, TAKEN = 2 };

    engine::Button* btnGet = nullptr;
    engine::Image* imgIcon = nullptr;
    engine::Text* txtValue = nullptr;
    engine::GameObject* objTarget = nullptr;  // today
    engine::GameObject* objDone = nullptr;    // taken
    engine::Text* txtTimer = nullptr;         // "Day N", tomorrow's countdown

    // `icon` empty: the cell keeps its template icon.
    void Show(State state, const std::string& icon, int value, std::function<void()> onClaim);
    void Claimed();
    [[nodiscard]] State state() const { return state_; }

protected:
    void Awake() override;

private:
    State state_ = State::FUTURE;
};

}  // namespace game
