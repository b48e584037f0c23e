#include "game/modes/SelectMapView.h"

#include "engine/core/World.h"

namespace game {
namespace {
struct Selection {
    int level = 0;
    int map = 0;
};
Selection& Current() { return engine::World::Current().Service<Selection>(); }
}  // namespace

int SelectMapView::LevelSelected() { return Current().level; }
void SelectMapView::SetLevelSelected(int level) { Current().level = level; }
int SelectMapView::MapSelected() { return Current().map; }
void SelectMapView::SetMapSelected(int map) { Current().map = map; }

}  // namespace game
