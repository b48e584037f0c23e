#include "game/ui/ViewManager.h"

#include "game/battle/PopupRevive.h"
#include "game/modes/PopupLose.h"
#include "game/modes/PopupWin.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GlobalGUI.h"
#include "game/core/LoadUIView.h"
#include "game/ui/ScreenResources.h"
#include "game/ui/ViewContainerObject.h"

namespace game {
namespace {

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
    return i >= 0 && i < static_cast<int>(kViewNames.size()) ? kViewNames[static_cast<std::size_t>(i)] : "None";
}

std::string ViewTemplateName(ViewIndex index) {
    if (index == ViewIndex::UnlockFighterView) return "";  // shown by no template
    return index == ViewIndex::None ? "" : ViewIndexName(index);
}

void ViewManager::Awake() { EnsureBuilt(); }

void ViewManager::EnsureBuilt() {
    if (built_) return;
    built_ = true;
    engine::GameObject& self = gameObject();
    if (self.GetComponent<engine::RectTransform>() == nullptr) self.AddComponent<engine::RectTransform>();
    if (self.GetComponent<engine::Canvas>() == nullptr) self.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
    // The views are placed under this object.
    if (self.GetComponent<ViewContainerObject>() == nullptr) self.AddComponent<ViewContainerObject>();
    view_Pool.strRoot = kViewRoot;
    view_Pool.tfParent = &self;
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

void ViewManager::SwitchView(ViewIndex id, std::shared_ptr<ViewParams> params, std::function<void()> action) {
    EnsureBuilt();
    switchedOnce_ = true;
    ++generation_;  // an interrupted switch is abandoned where it stands
    currentViewIndex = id;
    paramSwitchView = std::move(params);
    switchAction = std::move(action);
    if (!stackView_.empty() && stackView_.back() == id) {
        stackView_.pop_back();  // going back
    } else if (currentView_) {
        stackView_.push_back(currentView_->viewID);  // going forward
    }
    switching_ = true;
    if (!currentView_) {
        LoadNextView();
    } else {
        StartCoroutine(ExecuteWalkOut(generation_));
    }
}

void ViewManager::SwitchPrevious(std::shared_ptr<ViewParams> params, std::function<void()> action) {
    if (stackView_.empty()) return;
    SwitchView(stackView_.back(), std::move(params), std::move(action));
}

void ViewManager::SwitchPrevious(ViewIndex viewDefault) {
    if (stackView_.empty()) return;
    const ViewIndex top = stackView_.back();
    SwitchView(top == ViewIndex::EmptyView ? viewDefault : top);
}

void ViewManager::BackEmptyWithView(ViewIndex id, std::shared_ptr<ViewParams> params, std::function<void()> action) {
    stackView_.clear();
    SwitchView(id, std::move(params), std::move(action));
}

void ViewManager::SwitchViewBehindCurtain(ViewIndex id, std::shared_ptr<ViewParams> params,
                                          std::function<void()> action) {
    auto after = [action = std::move(action)] {
        GlobalGUI::I().loadUIView().EndLoadView(nullptr);
        if (action) action();
    };
    GlobalGUI::I().loadUIView().StartoadView([id, params = std::move(params), after = std::move(after)]() mutable {
        ViewManager::I().SwitchView(id, std::move(params), std::move(after));
    });
}

void ViewManager::RefreshView() {
    if (currentView_) currentView_->Refresh();
}

engine::Routine ViewManager::ExecuteWalkOut(int generation) {
    auto standDown = [this, generation] { return generation != generation_; };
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
        ScreenResources::ReleaseTextures(world(), currentView_->gameObject(), currentView_->texturesUnloadWhenDestroy);
        UIPooling::Despawn(currentView_->gameObject());
    }
    currentView_.reset();
    co_await engine::NextFrame{};
    if (standDown()) co_return;
    LoadNextView();
}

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
        switching_ = false;
        return;
    }
    nextView_ = view;
    object->SetParent(&gameObject(), false);
    object->transform().localScale = {1, 1, 1};
    object->transform().localPosition = standByPos;
    const int generation = generation_;
    view->Setup(paramSwitchView);
    if (generation != generation_) return;
    StartCoroutine(ExecuteWalkIn(generation));
}

engine::Routine ViewManager::ExecuteWalkIn(int generation) {
    auto standDown = [this, generation] { return generation != generation_; };
    currentView_ = nextView_;
    nextView_.reset();
    View* view = currentView_.get();
    if (view == nullptr) co_return;
    view->viewID = currentViewIndex;
    (void)view->PreWalkIn();
    if (standDown()) co_return;
    view->gameObject().SetParent(&gameObject(), false);
    view->transform().localScale = {1, 1, 1};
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
    switching_ = false;
    // A copy: the action may switch again, which replaces switchAction.
    auto action = switchAction;
    if (action) action();
}

// ---------------------------------------------------------------- popups

engine::GameObject* ViewManager::ShowKept(engine::Ref<engine::GameObject>& field, const char* path) {
    EnsureBuilt();
    if (!field) {
        auto tmpl = world().Service<engine::Resources>().Load<engine::Template>(path);
        if (!tmpl) {
            engine::LogError(std::string("[ViewManager] template not found: ") + path);
            return nullptr;
        }
        field = &world().Instantiate(*tmpl, &gameObject());
    }
    field->SetAsLastSibling();
    field->SetActive(true);
    return field.get();
}

engine::GameObject* ViewManager::ShowWin() {
    engine::GameObject* popup = ShowKept(popupWin_, kPopupWinPath);
    if (popup != nullptr)
        if (auto* win = popup->GetComponent<PopupWin>()) win->Show();
    return popup;
}
engine::GameObject* ViewManager::ShowLose() {
    engine::GameObject* popup = ShowKept(popupLose_, kPopupLosePath);
    if (popup != nullptr)
        if (auto* lose = popup->GetComponent<PopupLose>()) lose->Show();
    return popup;
}

engine::GameObject* ViewManager::ShownFightPopup() const {
    engine::GameObject* top = nullptr;
    // The win popup moves a focus of its own.
    for (const auto* field : {&popupLose_, &popupRevive_}) {
        engine::GameObject* popup = field->get();
        if (popup == nullptr || !popup->activeInHierarchy()) continue;
        if (top == nullptr || popup->GetSiblingIndex() > top->GetSiblingIndex()) top = popup;
    }
    return top;
}

bool ViewManager::PopupTakesBackKey() const { return popupLose_ && popupLose_->activeInHierarchy(); }

engine::GameObject* ViewManager::ShowRevive() {
    engine::GameObject* popup = ShowKept(popupRevive_, kPopupRevivePath);
    if (popup != nullptr)
        if (auto* revive = popup->GetComponent<PopupRevive>()) revive->OnShow();
    return popup;
}

void ViewManager::OnResetPopup() {
    for (auto* field : {&popupWin_, &popupLose_, &popupRevive_}) {
        if (*field) world().Destroy(**field);
        field->reset();
    }
}

engine::GameObject* ViewManager::ShowPopupDailyGift(std::function<void()>, std::function<void(bool)>) {
    EnsureBuilt();
    auto tmpl = world().Service<engine::Resources>().Load<engine::Template>(kPopupDailyGiftPath);
    if (!tmpl) {
        engine::LogError(std::string("[ViewManager] template not found: ") + kPopupDailyGiftPath);
        return nullptr;
    }
    engine::GameObject& popup = world().Instantiate(*tmpl, &gameObject());
    popup.SetAsLastSibling();
    return &popup;
}

}  // namespace game
