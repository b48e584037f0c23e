/*
 * Checks every frame which device was used last and switches the Text on the same object to match.
 */
#include "engine/input/KeyHint.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/ui/Text.h"

namespace engine {

void KeyHint::Start() { Update(); }

void KeyHint::Update() {
    const auto* controls = world().FindService<TouchControls>();
    Show(controls != nullptr && controls->LastDevice() == InputSource::Keyboard);
}

void KeyHint::Show(bool show) {
    // The Text is touched only on a change, with shown_ starting as true.
    if (show == shown_) return;
    shown_ = show;
    if (auto* text = GetComponent<Text>()) text->SetEnabled(show);
}

}  // namespace engine
