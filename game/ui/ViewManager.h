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

namespace engine {
class World;
}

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
    // switch abandons a running one (its action never runs). A view that
    // cannot be shown (no template yet) is refused before anything moves: the
    // "Not found" line is logged, the menu curtain comes down, and the view on
    // screen, the back stack and the pending action stay as they were.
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
    // Whether a switch to `id` would show a view; asks without loading or
    // logging, so screens can leave out (or overlays skip) ways to screens
    // that are not built yet.
    [[nodiscard]] bool CanShow(ViewIndex id);
    // CanShow, and when it is false the framework's "Not found" line: for the
    // callers that would otherwise leave their scene for a view that is not there.
    bool CheckCanShow(ViewIndex id);

    [[nodiscard]] ViewIndex CurrentView() const { return currentViewIndex; }
    [[nodiscard]] const std::shared_ptr<ViewParams>& CurrentParams() const { return paramSwitchView; }
    [[nodiscard]] View* currentView() const { return currentView_.get(); }
    [[nodiscard]] View* nextView() const { return nextView_.get(); }
    [[nodiscard]] const std::vector<ViewIndex>& stackView() const { return stackView_; }
    // Idle: a view on screen (or none) and no switch under way.
    [[nodiscard]] bool IsIdle() const { return !switching_; }
    // {"waitUntil":{"liveScreen":"MenuView"}} for input scripts: that view is
    // on screen, no switch is under way, and neither the menu curtain nor the
    // loading screen covers it (true: any view). A dead end never meets it.
    static void RegisterScriptCondition(engine::World& world);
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
    // The lose popup and the daily-gift calendar answer the back key themselves while shown.
    [[nodiscard]] bool PopupTakesBackKey() const;
    // The daily-gift popup: made anew when none is up (one that has closed is
    // destroyed first) and shown with both callbacks; while one is up, that
    // one. It closes itself.
    engine::GameObject* ShowPopupDailyGift(std::function<void()> claimCallback, std::function<void(bool)> onClose);
    [[nodiscard]] bool DailyGiftShown() const;
    void UnloadResources(bool) {}

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void EnsureBuilt();
    void LoadNextView();
    void LowerCurtain();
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
    engine::Ref<engine::GameObject> popupDailyGift_;
};

}  // namespace game
