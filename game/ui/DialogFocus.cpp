/*
 * Once per frame Update asks FocusRoot which object owns the keys, lists its pressable buttons,
 * repairs the focus if needed, and then applies movement and press. The focus and the offered
 * screens are held through Ref, so destroyed objects drop out. Screens outside the managers
 * register through Offer, in a list kept as a service of the world, and come last in FocusRoot's
 * order.
 */
#include "game/ui/DialogFocus.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/ui/Button.h"
#include "game/core/AExtentionMethod.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/DialogManager.h"
#include "game/ui/PopupLanguage.h"
#include "game/ui/ViewManager.h"

namespace game {
namespace {

std::vector<engine::Button*> Pressable(engine::GameObject& root) {
    std::vector<engine::Button*> out;
    for (engine::Button* b : root.GetComponentsInChildren<engine::Button>())
        if (b->isActiveAndEnabled() && b->IsInteractable()) out.push_back(b);
    return out;
}

// The dialog's chosen first button when it names one that can be pressed, else the first.
engine::Button* FirstFocus(engine::GameObject& root, const std::vector<engine::Button*>& buttons) {
    if (buttons.empty()) return nullptr;
    if (const BaseDialog* dialog = root.GetComponent<BaseDialog>(); dialog != nullptr && !dialog->defaultFocus.empty()) {
        if (engine::Transform* named = AFramework::AExtentionMethod::FindDeepChild(root.transform(), dialog->defaultFocus)) {
            auto* button = named->gameObject().GetComponent<engine::Button>();
            // A named object without a button yields null, which is not in the list, so the search
            // falls through to the first button.
            if (std::find(buttons.begin(), buttons.end(), button) != buttons.end()) return button;
        }
    }
    return buttons.front();
}

// The screens offered to take the keys, newest last.
struct OfferedRoots {
    std::vector<engine::Ref<engine::GameObject>> roots;
};

engine::GameObject* OfferedRoot() {
    auto* offered = engine::World::Current().FindService<OfferedRoots>();
    if (offered == nullptr) return nullptr;
    // Walks from the newest offer back, skipping destroyed or inactive screens. When the newest
    // one is hidden, the keys return to the one offered before it.
    for (auto it = offered->roots.rbegin(); it != offered->roots.rend(); ++it)
        if (*it && (*it)->activeInHierarchy()) return it->get();
    return nullptr;
}

}  // namespace

void DialogFocus::Offer(engine::GameObject& root) {
    auto& offered = engine::World::Current().Service<OfferedRoots>();
    // Removing the old entry first keeps one entry per screen and makes a repeated offer the
    // newest.
    Withdraw(root);
    offered.roots.emplace_back(&root);
}

void DialogFocus::Withdraw(const engine::GameObject& root) {
    auto* offered = engine::World::Current().FindService<OfferedRoots>();
    if (offered == nullptr) return;
    // Entries whose object is gone are swept out on the same pass.
    std::erase_if(offered->roots, [&root](const engine::Ref<engine::GameObject>& r) { return !r || r.get() == &root; });
}

engine::GameObject* DialogFocus::FocusRoot() {
    if (!DialogManager::Exists()) return nullptr;
    DialogManager& dialogs = DialogManager::I();
    if (dialogs.HasPopupLanguage()) return &dialogs.popupLanguageInstance()->gameObject();
    BaseDialog* top = dialogs.currentDialog();
    // The manager can still name a dialog that has already closed, hence the tests for shown and
    // active.
    if (top != nullptr && top->isShow && top->gameObject().activeInHierarchy()) return &top->gameObject();
    if (!ViewManager::Exists()) return OfferedRoot();
    // No dialog up: the fight's lose or revive popup takes the keys, else the pause view.
    ViewManager& views = ViewManager::I();
    if (engine::GameObject* popup = views.ShownFightPopup()) return popup;
    if (views.CurrentView() == ViewIndex::PauseView) {
        if (View* pause = views.currentView(); pause != nullptr && pause->gameObject().activeInHierarchy())
            return &pause->gameObject();
    }
    return OfferedRoot();
}

void DialogFocus::Focus(engine::Button* button) {
    if (focused_.get() == button) return;
    if (engine::Button* old = focused_.get()) old->SetHighlighted(false);
    focused_ = button;
    if (button != nullptr) button->SetHighlighted(true);
}

void DialogFocus::Update() {
    engine::GameObject* root = FocusRoot();
    if (root == nullptr) {
        Focus(nullptr);
        root_ = nullptr;
        return;
    }
    const std::vector<engine::Button*> buttons = Pressable(*root);
    const auto at = std::find(buttons.begin(), buttons.end(), focused_.get());
    // A change of root restarts at that root's first focus. With no pressable button FirstFocus
    // returns null, which clears the highlight.
    if (root != root_ || at == buttons.end()) Focus(FirstFocus(*root, buttons));
    // Kept for comparison with the next frame's root, not to be dereferenced: the object may be
    // destroyed in between.
    root_ = root;
    if (buttons.empty()) return;

    const engine::TouchControls& kit = world().Service<engine::TouchControls>();
    const float h = kit.GetAxis(engine::TouchControls::kHorizontal);
    const float v = kit.GetAxis(engine::TouchControls::kVertical);
    int step = 0;
    if (h >= kStickThreshold || v <= -kStickThreshold) step = 1;        // right or down: the next button
    else if (h <= -kStickThreshold || v >= kStickThreshold) step = -1;  // left or up: the one before
    // A held direction moves the focus once; the stick must return to the middle or reverse before
    // it moves again. Held at 0.8 for thirty frames, it moves one button.
    if (step != 0 && step != lastStep_) {
        const auto index = static_cast<long>(std::find(buttons.begin(), buttons.end(), focused_.get()) - buttons.begin());
        const long count = static_cast<long>(buttons.size());
        // Wraps at both ends: with 4 buttons, +1 from index 3 gives 0 and -1 from index 0 gives 3.
        Focus(buttons[static_cast<std::size_t>(((index + step) % count + count) % count)]);
    }
    lastStep_ = step;

    // Read after the move, so when both come in one frame the newly focused button is pressed.
    if (kit.GetButtonDown("SUBMIT") || kit.GetButtonDown("SCREEN_TAB")) {
        if (engine::Button* button = focused_.get()) (void)button->Press();
    }
}

void DialogFocus::OnDisable() {
    Focus(nullptr);
    // Forgetting the root makes the next Update start from the first focus again.
    root_ = nullptr;
}

}  // namespace game
