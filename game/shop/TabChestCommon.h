#pragma once
// The common chest of the shop's chests tab: opened with a common key, for
// 100 gems, or free once a day after a rewarded video.
#include "game/shop/TabChest.h"

namespace game {

class TabChestCommon : public TabChest {
public:
    static constexpr const char* kLocation = "TabChestCommon";
    static constexpr int kGemPrice = 100;

    // The free group's variants without and with keys, and the key count.
    engine::GameObject* objFreeNokey = nullptr;
    engine::GameObject* objFreeHaskey = nullptr;
    engine::Text* txtFreeKey = nullptr;

    TabChestCommon();

    // A rewarded video; when it is granted, the chest opens and the next
    // day's wait starts in the same save. Nothing while the wait runs.
    void OnOpenFree() override;
    void OnShowFree() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    [[nodiscard]] TimedSchedule* FreeWait() const override;
    [[nodiscard]] CardBuilder Cards() const override;

private:
    void ShowWait();
};

}  // namespace game
