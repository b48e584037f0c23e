#pragma once
// Shows one full-screen view at a time by identifier: takes the view's pooled
// instance, walks the old view out and the new one in, and keeps a back stack
// of identifiers. Also creates the fight's result popups and the daily-gift
// popup. Lives for the whole process on a kept object; its views are pooled
// children of it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/core/SingletonMono.h"
#include "game/core/ViewIndex.h"
#include "game/core/ViewSwitcher.h"
#include "game/ui/UIPooling.h"
#include "game/ui/View.h"

namespace game {

// The enumerator's name ("MenuView"); "None" for values that name no view.
[[nodiscard]] std::string ViewIndexName(ViewIndex index);
// The template a view spawns from ("" for a view without one).
[[nodiscard]] std::string ViewTemplateName(ViewIndex index);

class ViewManager : public SingletonMono<ViewManager>, public ViewSwitcher {
public:
    static constexpr const char* kViewRoot = "ui/View";
    static constexpr const char* kPopupWinPath = "ui/Popup/PopupWin";
    static constexpr const char* kPopupLosePath = "ui/Popup/PopupLose";
    static constexpr const char* kPopupRevivePath = "ui/Popup/PopupRevive";
    static constexpr const char* kPopupDailyGiftPath = "ui/Popup/PopupDailyGift";
    // Views and the fight's popups draw over the scenes' own canvases (the
    // battle HUD at 20), so the pause view and the revive offer are never
    // covered by the HUD's buttons; dialogs (100) still draw over them.
    static constexpr int kSortingOrder = 50;

    // The view being switched to, and after its walk-in the current one. A
    // value set before the first frame is opened at the manager's first step.
    ViewIndex currentViewIndex = ViewIndex::None;
    UIPooling view_Pool;
    engine::Vec3 standByPos{-1000000, 0, 0};
    engine::Vec3 originPos{0, 0, 0};
    std::function<void()> switchAction;
    std::shared_ptr<ViewParams> paramSwitchView;

    // Switches to `id`; `action` runs once the new view has walked in. A new
    // switch abandons a running one (its action never runs).
    void SwitchView(ViewIndex id, std::shared_ptr<ViewParams> params = nullptr,
                    std::function<void()> action = nullptr) override;
    void OpenAfterSceneLoad(ViewIndex id, std::shared_ptr<ViewParams> params) override;
    // To the blank view of a running fight.
    void SwitchToEmpty(std::function<void()> action) { SwitchView(ViewIndex::EmptyView, nullptr, std::move(action)); }
    // To the top of the back stack; nothing on an empty stack.
    void SwitchPrevious(std::shared_ptr<ViewParams> params, std::function<void()> action);
    // To the top of the back stack, or `viewDefault` when the top is the empty view.
    void SwitchPrevious(ViewIndex viewDefault);
    // Empties the back stack, then switches (a fresh menu history).
    void BackEmptyWithView(ViewIndex id, std::shared_ptr<ViewParams> params = nullptr,
                           std::function<void()> action = nullptr);
    // The menu screens' way to move: shows the menu curtain, switches, and
    // hides the curtain once the new view has walked in.
    void SwitchViewBehindCurtain(ViewIndex id, std::shared_ptr<ViewParams> params = nullptr,
                                 std::function<void()> action = nullptr);
    void RefreshView();

    [[nodiscard]] ViewIndex CurrentView() const { return currentViewIndex; }
    [[nodiscard]] const std::shared_ptr<ViewParams>& CurrentParams() const { return paramSwitchView; }
    [[nodiscard]] View* currentView() const { return currentView_.get(); }
    [[nodiscard]] View* nextView() const { return nextView_.get(); }
    [[nodiscard]] const std::vector<ViewIndex>& stackView() const { return stackView_; }
    // Idle: a view on screen (or none) and no switch under way.
    [[nodiscard]] bool IsIdle() const { return !switching_; }
    // Makes the views marked for it ahead of their first visit (the boot calls it).
    void PreCreateViews() { view_Pool.OnSpawnUI(); }

    // The fight's popups: made on first use as children of the manager and
    // kept until OnResetPopup. (Their contents come with the result screens.)
    engine::GameObject* ShowWin();
    engine::GameObject* ShowLose();
    engine::GameObject* ShowRevive();
    void OnResetPopup();
    // The lose or revive popup on top, when one is shown: its buttons take
    // the keyboard and gamepad while no dialog is up.
    [[nodiscard]] engine::GameObject* ShownFightPopup() const;
    // The lose popup answers the back key itself while it is shown.
    [[nodiscard]] bool PopupTakesBackKey() const;
    // A new daily-gift popup at every call; it closes itself.
    engine::GameObject* ShowPopupDailyGift(std::function<void()> claimCallback, std::function<void(bool)> onClose);
    void UnloadResources(bool) {}

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void EnsureBuilt();
    void LoadNextView();
    engine::Routine ExecuteWalkOut(int generation);
    engine::Routine ExecuteWalkIn(int generation);
    engine::GameObject* ShowKept(engine::Ref<engine::GameObject>& field, const char* path);

    bool built_ = false;
    bool switchedOnce_ = false;
    bool switching_ = false;
    int generation_ = 0;  // a new switch makes the running routines stand down
    std::vector<ViewIndex> stackView_;
    engine::Ref<View> currentView_;
    engine::Ref<View> nextView_;
    engine::Ref<engine::GameObject> popupWin_;
    engine::Ref<engine::GameObject> popupLose_;
    engine::Ref<engine::GameObject> popupRevive_;
};

}  // namespace game
