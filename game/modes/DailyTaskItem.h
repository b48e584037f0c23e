#pragma once
// One row of the daily-missions panel: the mission's text, its progress and
// bar, its reward, and the button that goes to the mission's screen or
// collects it. The panel fills it; the row only holds its parts.
#include "engine/core/Component.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class DailyTaskItem : public engine::Component {
public:
    engine::Text* LBL_TASK_DESCRIPTION = nullptr;
    engine::Text* LBL_TASK_PROGRESS = nullptr;
    engine::Image* imgProgress = nullptr;
    engine::Text* LBL_REWARD = nullptr;
    engine::Image* img_Reward = nullptr;
    engine::Text* LBL_CLAIM = nullptr;
    engine::Button* BTN_CLAIM = nullptr;
    engine::Text* txtClaim = nullptr;
    engine::Image* imgButton = nullptr;

    // Takes the parts by path. The panel calls it before it fills the row:
    // the rows may sit in a part of the menu that is built hidden, where
    // nothing wakes until it is first shown.
    void BindParts();

protected:
    void Awake() override { BindParts(); }

private:
    bool bound_ = false;
};

}  // namespace game
