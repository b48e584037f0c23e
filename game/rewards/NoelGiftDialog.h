#pragma once
// The online gifts panel: the online row and the video row, their states
// redrawn whenever a balance changes while the panel is shown, and the time
// left of the day. A tab of the gifts dialog.
#include <vector>

#include "game/ui/BaseDialog.h"

namespace engine {
class Text;
}

namespace game {

class ItemOnlineReward;

class NoelGiftDialog : public BaseDialog {
public:
    engine::Text* txtTimer = nullptr;
    std::vector<ItemOnlineReward*> itemOnlineRewards;
    std::vector<ItemOnlineReward*> itemOnlineRewardsVideo;
    bool isInit = false;

    void Setup(std::shared_ptr<DialogParams> params) override;
    void WalkIn() override;
    void WalkOut() override;
    void ItemRefresh();
    void OnBack();

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace game
