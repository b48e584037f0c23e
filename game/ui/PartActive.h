#pragma once
// Showing or hiding a part bound from a layout: a part the layout left out
// stays unbound (null), and the screen goes on without it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

inline void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}
inline void SetActive(engine::Component* component, bool active) {
    if (component != nullptr) component->gameObject().SetActive(active);
}

}  // namespace game
