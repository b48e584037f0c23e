#pragma once
// The gifts dialog: the online gifts and the free video gifts on two tabs,
// each tab with a badge while it has a gift to take. It opens on the tab
// asked for (the free one when isShowFree is set), once per showing: a
// dialog above it that closes leaves the tab as it was.
#include <string>

#include "game/ui/BaseDialog.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class AchievementDialog;
class NoelGiftDialog;

class OnlineAndFreeDialog : public BaseDialog {
public:
    static constexpr float kTabletScale = 0.8f;
    // Open on the free tab next time (the daily missions' "free reward" target).
    static bool isShowFree;

    NoelGiftDialog* noelGiftDialog = nullptr;
    AchievementDialog* achievementDialog = nullptr;
    engine::Image* imgTabOnline = nullptr;
    engine::Image* imgTabFree = nullptr;
    std::string spSelected;  // the shown tab's look (layout data)
    std::string spIdle;
    engine::GameObject* objNotiOnline = nullptr;
    engine::GameObject* objNotiFree = nullptr;

    void WalkIn() override;
    void WalkOut() override;
    void ShowOnline();
    void ShowFree();
    void OnBack();
    [[nodiscard]] bool FreeShown() const;
    void RefreshBadges();

protected:
    void Awake() override;

private:
    void Switch(bool free);
};

}  // namespace game
