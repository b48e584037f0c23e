#pragma once
// The free video gifts panel: four cells and the time left of the day. Shown
// alone from the main menu, or as the free tab of the gifts dialog.
#include <vector>

#include "game/ui/BaseDialog.h"

namespace engine {
class Text;
}

namespace game {

class FreeGiftItem;

class AchievementDialog : public BaseDialog {
public:
    engine::Text* txtTimer = nullptr;
    std::vector<FreeGiftItem*> freeGifts;

    void WalkIn() override;
    void WalkOut() override;
    void OnBack();

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace game
