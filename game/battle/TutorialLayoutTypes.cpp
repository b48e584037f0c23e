#include "game/battle/TutorialLayoutTypes.h"

#include "engine/core/World.h"
#include "engine/resources/LayoutTypes.h"
#include "game/battle/TutorialView.h"
#include "game/ui/LayoutFields.h"

namespace game {

void RegisterTutorialLayoutTypes(engine::World& world) {
    auto& types = world.Service<engine::LayoutTypes>();
    // The view's own fields come with the other views'; the pages are added here.
    if (types.Find("TutorialView") == nullptr) types.Register<TutorialView>("TutorialView");
    PartsField(types.Extend<TutorialView>("TutorialView"), "tutorialStep", &TutorialView::tutorialStep, "GameObject");
}

}  // namespace game
