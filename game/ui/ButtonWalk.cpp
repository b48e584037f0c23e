/*
 * Step reads the input, collects the buttons that can be pressed now, settles which one is
 * highlighted, then moves or presses. The list is rebuilt on each unblocked call, so a button that
 * was hidden or disabled loses the highlight on the next step.
 */
#include "game/ui/ButtonWalk.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace game {

void ButtonWalk::Drop() { Focus(nullptr); }

void ButtonWalk::Focus(engine::Button* button) {
    if (focused_.get() == button) return;
    if (engine::Button* old = focused_.get()) old->SetHighlighted(false);
    focused_ = engine::Ref<engine::Button>(button);
    if (button != nullptr) button->SetHighlighted(true);
}

void ButtonWalk::Step(engine::World& world, engine::GameObject& root, bool blocked,
                      std::initializer_list<engine::Button*> preferred) {
    const MenuNavigation::Step step = navigation_.Read(world);
    if (blocked) {
        Drop();
        return;
    }
    std::vector<engine::Button*> buttons;
    for (engine::Button* b : root.GetComponentsInChildren<engine::Button>())
        if (b->isActiveAndEnabled() && b->IsInteractable()) buttons.push_back(b);
    if (buttons.empty()) {
        Drop();
        return;
    }
    auto at = std::find(buttons.begin(), buttons.end(), focused_.get());
    // Focus taken this frame (say, as the dialog above closes) does not act on
    // this frame's press: the key that closed the dialog is not also a press here.
    const bool fresh = at == buttons.end();
    if (fresh) {
        engine::Button* first = buttons.front();
        for (engine::Button* p : preferred)
            if (p != nullptr && std::find(buttons.begin(), buttons.end(), p) != buttons.end()) {
                first = p;
                break;
            }
        Focus(first);
        // Searched again because the index below comes from this iterator; end() would count as
        // one past the last button.
        at = std::find(buttons.begin(), buttons.end(), focused_.get());
    }
    // Horizontal input wins over vertical, and a y of -1 becomes +1, the next button.
    const int move = step.x != 0 ? step.x : -step.y;
    if (move != 0) {
        const long count = static_cast<long>(buttons.size());
        const long index = static_cast<long>(at - buttons.begin());
        // Adding count keeps the remainder from going negative: from index 0 of 3, a move of -1
        // gives 2.
        Focus(buttons[static_cast<std::size_t>(((index + move) % count + count) % count)]);
    }
    // On a fresh frame a direction still moves the highlight; just the press is ignored.
    if (step.submit && !fresh) {
        if (engine::Button* button = focused_.get()) (void)button->Press();
    }
}

}  // namespace game
