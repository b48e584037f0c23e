/*
 * Keeps one switcher pointer per World in a service slot, which Install fills, Find reads and
 * Uninstall empties. The slot can outlive its switcher, so Find treats an empty slot like a
 * missing one.
 */
#include "game/core/ViewSwitcher.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {
namespace {

struct Slot {
    ViewSwitcher* switcher = nullptr;  // not owned: the view manager clears it when it goes
};

}  // namespace

ViewSwitcher* ViewSwitcher::Find(engine::World& world, const char* caller) {
    const Slot* slot = world.FindService<Slot>();
    if (slot == nullptr || slot->switcher == nullptr) {
        engine::LogError(std::string("[") + caller + "] no view manager to switch the view");
        return nullptr;
    }
    return slot->switcher;
}

void ViewSwitcher::Install(engine::World& world, ViewSwitcher* switcher) { world.Service<Slot>().switcher = switcher; }

void ViewSwitcher::Uninstall(engine::World& world, const ViewSwitcher* switcher) {
    // The comparison keeps a late Uninstall of an old switcher from clearing its successor.
    if (Slot* slot = world.FindService<Slot>(); slot != nullptr && slot->switcher == switcher) slot->switcher = nullptr;
}

}  // namespace game
