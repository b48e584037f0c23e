/*
 * Start reuses a canvas already on the object and adds one only when there is none.
 */
#include "game/core/Test.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace game {

void Test::Start() {
    engine::Canvas* canvas = GetComponent<engine::Canvas>();
    if (canvas == nullptr) canvas = &gameObject().AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = kSortingOrder;
}

}  // namespace game
