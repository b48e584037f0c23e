#pragma once
// The epic chest of the shop's chests tab: opened with an epic key, for 400
// gems, ten at once for 3600 gems, or free every 3 days (no video). Its own
// guided overlay shows the key opening once, after the menu's chest-key
// overlay; while it runs the back key walks it on and the shop stays open.
#include "game/shop/TabChest.h"

namespace game {

class TutorialView1;

class TabChestEpic : public TabChest {
public:
    static constexpr const char* kLocation = "TabChestEpic";
    static constexpr const char* kLocationx10 = "TabChestEpicx10";
    static constexpr int kGemPrice = 400;
    static constexpr int kGemPricex10 = 3600;
    // The tab's overlay key, and the menu's chest-key overlay key it follows:
    // 2 there (the menu's shown) schedules this one and moves that to 33.
    static constexpr const char* kTutorialKey = "TabChestEpic";
    static constexpr const char* kMenuTutorialKey = "epic_key_tutorial";
    static constexpr int kMenuTutorialShown = 2;
    static constexpr int kMenuTutorialPassedOn = 33;

    engine::Text* txtKeyFree2 = nullptr;  // the free group's count: keys + 1
    TutorialView1* tutorialKey = nullptr;
    engine::Text* txtOpen1 = nullptr;
    engine::Text* txtOpen2 = nullptr;

    TabChestEpic();

    void OnOpenFree() override;
    void OnOpenGemx10();
    void OnShowFree() override;
    [[nodiscard]] bool TutorialRunning() const;

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;
    [[nodiscard]] TimedSchedule* FreeWait() const override;
    [[nodiscard]] CardBuilder Cards() const override;
    void AfterKeyOpening() override;
    void OnChestShown() override;
    void AfterChestStarted() override;

private:
    // Keeps the shop open on the back key while the overlay runs.
    void HoldBackKey(bool hold);
    bool holdingBack_ = false;
};

}  // namespace game
