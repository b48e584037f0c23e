/*
 * Runs view switches as a chain: SwitchView records the target, ExecuteWalkOut retires the view on
 * screen, LoadNextView spawns and sets up the next one off screen, and ExecuteWalkIn brings it to
 * the origin and runs the caller's action. The steps share the target index, parameters and
 * action, so a newer switch overwrites them and raises generation_, which makes older routines
 * stop at their next check. The result popups and the daily gift are separate children of the same
 * object and do not touch the back stack.
 */
#include "game/ui/ViewManager.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/ScriptConditions.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/DailyGiftCalendar.h"
#include "game/ui/GlobalGUI.h"
#include "game/ui/LoadMainMenu.h"
#include "game/ui/LoadUIView.h"
#include "game/ui/PopupShowHooks.h"
#include "game/ui/ScreenResources.h"
#include "game/ui/ViewContainerObject.h"

namespace game {
namespace {

// Indexed by the numeric value of ViewIndex, so the order must follow the enumerators. The same
// strings serve as template names in the pool, which means a changed entry changes what is spawned
// as well as what is logged.
constexpr std::array<const char*, 20> kViewNames = {
    "EmptyView",  "MenuView",       "ArcadeView", "VersusView", "PrepareFightView", "UnlockFighterView", "SettingView",
    "CreditView", "PauseView",      "HelpView",   "SelectModeView", "ShopView",     "RewardView",        "IAPShopView",
    "TutorialView", "CasinoView", "SelectLevelView", "StoryModeView", "SelectMapView", "TournamentView",
};

// The views whose instances are made at boot, so their first visit does not stall.
bool MadeAtBoot(ViewIndex id) { return id == ViewIndex::EmptyView || id == ViewIndex::MenuView; }

}  // namespace

std::string ViewIndexName(ViewIndex index) {
    const int i = static_cast<int>(index);
    // The 20 names cover values 0 to 19; a value of 20 or a negative one gives "None" instead of
    // reading outside the array.
    return i >= 0 && i < static_cast<int>(kViewNames.size()) ? kViewNames[static_cast<std::size_t>(i)] : "None";
}

std::string ViewTemplateName(ViewIndex index) {
    // This view has a name for the log but an empty template name, so EnsureBuilt adds no pool
    // entry for it.
    if (index == ViewIndex::UnlockFighterView) return "";  // shown by no template
    return index == ViewIndex::None ? "" : ViewIndexName(index);
}

void ViewManager::Awake() {
    ViewSwitcher::Install(world(), this);
    EnsureBuilt();
}

void ViewManager::OnDestroy() { ViewSwitcher::Uninstall(world(), this); }

void ViewManager::EnsureBuilt() {
    // Callers such as CanShow and SwitchView come through here as well as Awake, so the pool is
    // ready whichever runs first, and the back stack is cleared only on the first pass.
    if (built_) return;
    built_ = true;
    engine::GameObject& self = gameObject();
    if (self.GetComponent<engine::RectTransform>() == nullptr) self.AddComponent<engine::RectTransform>();
    if (self.GetComponent<engine::Canvas>() == nullptr) self.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
    // The views are placed under this object.
    if (self.GetComponent<ViewContainerObject>() == nullptr) self.AddComponent<ViewContainerObject>();
    view_Pool.strRoot = kViewRoot;
    view_Pool.tfParent = &self;
    // A pool list that was filled beforehand is kept; the names are only the default.
    if (view_Pool.uIPoolObjects.empty()) {
        for (std::size_t i = 0; i < kViewNames.size(); ++i) {
            const auto id = static_cast<ViewIndex>(i);
            const std::string name = ViewTemplateName(id);
            if (!name.empty()) view_Pool.uIPoolObjects.push_back({name, MadeAtBoot(id), {}});
        }
    }
    stackView_.clear();
}

void ViewManager::Start() {
    // The view set with the scene, unless someone switched already.
    if (!switchedOnce_ && currentViewIndex != ViewIndex::None) SwitchView(currentViewIndex);
}

// ---------------------------------------------------------------- switching

bool ViewManager::CanShow(ViewIndex id) {
    EnsureBuilt();
    return view_Pool.AvailableWith<View>(ViewTemplateName(id));
}

bool ViewManager::CheckCanShow(ViewIndex id) {
    if (CanShow(id)) return true;
    engine::LogError("[ViewManager] Not found " + ViewIndexName(id));
    return false;
}

void ViewManager::LowerCurtain() {
    if (GlobalGUI::Exists()) GlobalGUI::I().loadUIView().EndLoadView(nullptr);
}

void ViewManager::SwitchView(ViewIndex id, std::shared_ptr<ViewParams> params, std::function<void()> action) {
    EnsureBuilt();
    // Refused before the view on screen walks out: the player stays where
    // they were, with a working back key, instead of a curtain that never lifts.
    if (!CheckCanShow(id)) {
        LowerCurtain();
        return;
    }
    switchedOnce_ = true;
    // Each routine carries the number it started with. If a walk-out began as 3 and a new switch
    // makes this 4, its next check sees 3 against 4 and it returns without despawning or loading
    // anything.
    ++generation_;  // an interrupted switch is abandoned where it stands
    currentViewIndex = id;
    paramSwitchView = std::move(params);
    switchAction = std::move(action);
    // From A to B the stack becomes [A]; going on to C makes it [A, B], while asking for A from B
    // finds A on top and pops it to []. The pushed value is the viewID of the view on screen,
    // because currentViewIndex already names the target.
    if (!stackView_.empty() && stackView_.back() == id) {
        stackView_.pop_back();  // going back
    } else if (currentView_) {
        stackView_.push_back(currentView_->viewID);  // going forward
    }
    switching_ = true;
    // With nothing to walk out, the next view is spawned and its Setup runs before this call
    // returns.
    if (!currentView_) {
        LoadNextView();
    } else {
        StartCoroutine(ExecuteWalkOut(generation_));
    }
}

void ViewManager::OpenAfterSceneLoad(ViewIndex id, std::shared_ptr<ViewParams> params) {
    // A fresh scene has no view to stay on: one that cannot be shown gives the menu.
    if (!CheckCanShow(id)) id = ViewIndex::MenuView;
    SwitchView(id, std::move(params), [] { GlobalGUI::I().loadMainMenu().HideBackground(); });
}

void ViewManager::SwitchPrevious(std::shared_ptr<ViewParams> params, std::function<void()> action) {
    if (stackView_.empty()) return;
    // Asking for the top entry is what makes SwitchView pop it rather than push, so the stack is
    // not touched here.
    SwitchView(stackView_.back(), std::move(params), std::move(action));
}

void ViewManager::SwitchPrevious(ViewIndex viewDefault) {
    if (stackView_.empty()) return;
    const ViewIndex top = stackView_.back();
    SwitchView(top == ViewIndex::EmptyView ? viewDefault : top);
}

void ViewManager::BackEmptyWithView(ViewIndex id, std::shared_ptr<ViewParams> params, std::function<void()> action) {
    // SwitchView then pushes the view being left, so the new history starts with that one view
    // when there is one on screen.
    stackView_.clear();
    SwitchView(id, std::move(params), std::move(action));
}

void ViewManager::SwitchViewBehindCurtain(ViewIndex id, std::shared_ptr<ViewParams> params,
                                          std::function<void()> action) {
    // No curtain for a view that is not there: the screen stays as it is.
    if (!CheckCanShow(id)) {
        LowerCurtain();
        return;
    }
    // The curtain is told to end before the caller's action runs, so whatever the action does to
    // the curtain comes after that.
    auto after = [action = std::move(action)] {
        GlobalGUI::I().loadUIView().EndLoadView(nullptr);
        if (action) action();
    };
    // The parameters and the action are moved out when the curtain calls back, which makes this
    // callback good for one run.
    GlobalGUI::I().loadUIView().StartoadView([id, params = std::move(params), after = std::move(after)]() mutable {
        ViewManager::I().SwitchView(id, std::move(params), std::move(after));
    });
}

void ViewManager::RefreshView() {
    if (currentView_) currentView_->Refresh();
}

// Retires the current view in steps spread over frames; with a WalkOut of 0 there are four
// single-frame waits before the next view loads. The generation is checked after the waits and
// also after PreWalkOut and WalkedOut, since those hooks can themselves start a switch.
engine::Routine ViewManager::ExecuteWalkOut(int generation) {
    auto standDown = [this, generation] { return generation != generation_; };
    // Used only before the first wait. Later steps go through currentView_ and test it again, as
    // the view may have gone in the meantime.
    View* leaving = currentView_.get();
    float wait = 0;
    if (leaving != nullptr) {
        (void)leaving->PreWalkOut();
        if (standDown()) co_return;
        wait = leaving->WalkOut();
    }
    if (wait > 0) {
        co_await engine::WaitForSecondsRealtime{wait};
    } else {
        co_await engine::NextFrame{};
    }
    if (standDown()) co_return;
    if (currentView_) currentView_->WalkedOut();
    if (standDown()) co_return;
    co_await engine::NextFrame{};
    if (standDown()) co_return;
    if (currentView_) currentView_->SwitchingView();
    co_await engine::NextFrame{};
    if (standDown()) co_return;
    if (currentView_) {
        // Textures are released while the object is still in use by this view; after the despawn
        // the pool may hand it out again.
        ScreenResources::ReleaseTextures(world(), currentView_->gameObject(), currentView_->texturesUnloadWhenDestroy);
        UIPooling::Despawn(currentView_->gameObject());
    }
    // From here until the walk-in there is no current view, so a switch that arrives in the next
    // frame loads at once and pushes nothing on the back stack.
    currentView_.reset();
    co_await engine::NextFrame{};
    if (standDown()) co_return;
    LoadNextView();
}

// Spawns the view for currentViewIndex and hands it to ExecuteWalkIn. It expects the old view to
// be gone already, and it falls back along the stack when the template yields no View component.
void ViewManager::LoadNextView() {
    if (nextView_) {
        UIPooling::Despawn(nextView_->gameObject());  // left over from an interrupted switch
        nextView_.reset();
    }
    const std::string name = ViewTemplateName(currentViewIndex);
    engine::GameObject* object = name.empty() ? nullptr : view_Pool.Spawn(name);
    View* view = object != nullptr ? object->GetComponent<View>() : nullptr;
    if (view == nullptr) {
        if (object != nullptr) UIPooling::Despawn(*object);
        engine::LogError("[ViewManager] Not found " + ViewIndexName(currentViewIndex));
        // A template that turned out to show no view: back to the view that
        // was left (it is on top of the stack), not a blank screen.
        if (!stackView_.empty() && stackView_.back() != currentViewIndex && CanShow(stackView_.back())) {
            // The parameters and action belonged to the view that failed, so they are dropped
            // before another is shown. Each retry pops one entry, so the recursion ends at the
            // latest when the stack is empty.
            currentViewIndex = stackView_.back();
            stackView_.pop_back();
            paramSwitchView = nullptr;
            switchAction = nullptr;
            LowerCurtain();
            LoadNextView();
            return;
        }
        // Nothing is on screen now, yet the manager counts as idle; currentView() is null in this
        // state.
        switching_ = false;
        LowerCurtain();
        return;
    }
    // Stored before Setup, so that a switch started inside Setup finds this instance and despawns
    // it.
    nextView_ = view;
    object->SetParent(&gameObject(), false);
    object->transform().localScale = {1, 1, 1};
    object->transform().localPosition = standByPos;
    const int generation = generation_;
    view->Setup(paramSwitchView);
    // Setup may have switched: the nested call has then already put this view back in the pool and
    // loaded its own, and starting a walk-in here would bring in the wrong one.
    if (generation != generation_) return;
    StartCoroutine(ExecuteWalkIn(generation));
}

engine::Routine ViewManager::ExecuteWalkIn(int generation) {
    auto standDown = [this, generation] { return generation != generation_; };
    // The view becomes current before any of its hooks run, so a switch made from PreWalkIn walks
    // it out like any other and can push its viewID, which is why that is set first too.
    currentView_ = nextView_;
    nextView_.reset();
    View* view = currentView_.get();
    if (view == nullptr) co_return;
    view->viewID = currentViewIndex;
    (void)view->PreWalkIn();
    if (standDown()) co_return;
    view->gameObject().SetParent(&gameObject(), false);
    view->transform().localScale = {1, 1, 1};
    // Until this line the view stands at standByPos, so PreWalkIn can still change it unseen.
    view->transform().localPosition = originPos;
    const float wait = view->WalkIn();
    if (wait > 0) {
        co_await engine::WaitForSecondsRealtime{wait};
    } else {
        co_await engine::NextFrame{};
    }
    if (standDown() || !currentView_) co_return;
    currentView_->WalkedIn();
    if (standDown()) co_return;
    // Cleared before the action, so an action that starts another switch leaves the manager marked
    // as switching.
    switching_ = false;
    // A copy: the action may switch again, which replaces switchAction.
    auto action = switchAction;
    if (action) action();
}

void ViewManager::RegisterScriptCondition(engine::World& world) {
    world.Service<engine::ScriptConditions>().Register(
        "liveScreen",
        [](engine::World&, const nlohmann::json& argument) {
            if (!Exists()) return false;
            ViewManager& views = I();
            View* view = views.currentView();
            // The idle test has to come before the name: during a switch currentViewIndex already
            // names the target, and the name alone would match too early.
            if (!views.IsIdle() || view == nullptr || !view->gameObject().activeInHierarchy()) return false;
            if (argument.is_string() && ViewIndexName(views.CurrentView()) != argument.get<std::string>()) return false;
            if (GlobalGUI::Exists()) {
                GlobalGUI& gui = GlobalGUI::I();
                if (gui.loadUIView().gameObject().activeInHierarchy() || gui.loadMainMenu().gameObject().activeInHierarchy()) return false;
            }
            return true;
        },
        [](const nlohmann::json& argument) -> std::string {
            // An empty string accepts the argument; false, numbers and objects get the message.
            return argument.is_string() || argument == true ? "" : "needs a view name or true";
        });
}

// ---------------------------------------------------------------- popups

engine::GameObject* ViewManager::ShowKept(engine::Ref<engine::GameObject>& field, const char* path) {
    EnsureBuilt();
    // The popup is made once and reused. A failed load leaves the field empty, so the next call
    // tries again.
    if (!field) {
        auto tmpl = world().Service<engine::Resources>().Load<engine::Template>(path);
        if (!tmpl) {
            engine::LogError(std::string("[ViewManager] template not found: ") + path);
            return nullptr;
        }
        field = &world().Instantiate(*tmpl, &gameObject());
    }
    // Raising it on every showing also sets the sibling order that ShownFightPopup compares.
    field->SetAsLastSibling();
    field->SetActive(true);
    return field.get();
}

engine::GameObject* ViewManager::ShowWin() {
    engine::GameObject* popup = ShowKept(popupWin_, kPopupWinPath);
    // The hooks run at each showing, for a reused popup as well as a new one.
    if (popup != nullptr) world().Service<PopupShowHooks>().Run(kPopupWinPath, *popup);
    return popup;
}
engine::GameObject* ViewManager::ShowLose() {
    engine::GameObject* popup = ShowKept(popupLose_, kPopupLosePath);
    if (popup != nullptr) world().Service<PopupShowHooks>().Run(kPopupLosePath, *popup);
    return popup;
}

engine::GameObject* ViewManager::ShownFightPopup() const {
    engine::GameObject* top = nullptr;
    // The win popup moves a focus of its own.
    for (const auto* field : {&popupLose_, &popupRevive_}) {
        engine::GameObject* popup = field->get();
        if (popup == nullptr || !popup->activeInHierarchy()) continue;
        // With the lose popup at sibling index 3 and the revive popup at 5, the revive popup is
        // returned.
        if (top == nullptr || popup->GetSiblingIndex() > top->GetSiblingIndex()) top = popup;
    }
    return top;
}

bool ViewManager::PopupTakesBackKey() const {
    return (popupLose_ && popupLose_->activeInHierarchy()) || DailyGiftShown();
}

engine::GameObject* ViewManager::ShowRevive() {
    engine::GameObject* popup = ShowKept(popupRevive_, kPopupRevivePath);
    if (popup != nullptr) world().Service<PopupShowHooks>().Run(kPopupRevivePath, *popup);
    return popup;
}

void ViewManager::OnResetPopup() {
    for (auto* field : {&popupWin_, &popupLose_, &popupRevive_}) {
        // Destroying and emptying the field makes the next showing build a fresh popup. The daily
        // gift is left alone.
        if (*field) world().Destroy(**field);
        field->reset();
    }
}

engine::GameObject* ViewManager::ShowPopupDailyGift(std::function<void()> claimCallback,
                                                     std::function<void(bool)> onClose) {
    EnsureBuilt();
    // One calendar at a time: a calendar still up is the one shown (its own
    // callbacks stand), and one that has closed goes before the next is made.
    if (popupDailyGift_ && popupDailyGift_->activeSelf()) {
        popupDailyGift_->SetAsLastSibling();
        return popupDailyGift_.get();
    }
    if (popupDailyGift_) world().Destroy(*popupDailyGift_);
    popupDailyGift_.reset();
    auto tmpl = world().Service<engine::Resources>().Load<engine::Template>(kPopupDailyGiftPath);
    if (!tmpl) {
        engine::LogError(std::string("[ViewManager] template not found: ") + kPopupDailyGiftPath);
        return nullptr;
    }
    engine::GameObject& popup = world().Instantiate(*tmpl, &gameObject());
    popup.SetAsLastSibling();
    // Stored before Show, so code run from there already finds this popup.
    popupDailyGift_ = &popup;
    if (auto* calendar = popup.GetComponent<DailyGiftCalendar>()) {
        calendar->Show(std::move(claimCallback), std::move(onClose));
    } else {
        // The popup is still kept and returned, but neither callback is handed over.
        engine::LogWarning(std::string("[ViewManager] ") + kPopupDailyGiftPath + " has no calendar to show");
    }
    return &popup;
}

bool ViewManager::DailyGiftShown() const { return popupDailyGift_ && popupDailyGift_->activeInHierarchy(); }

}  // namespace game
