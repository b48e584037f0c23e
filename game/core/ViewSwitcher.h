#pragma once
// How the game state asks for a view without knowing the view framework: the
// view manager registers itself here for its World while it lives.
#include <functional>
#include <memory>

#include "game/core/ViewIndex.h"

namespace engine {
class World;
}

namespace game {

class ViewSwitcher {
public:
    // To `id`; `action` runs once the new view has walked in.
    virtual void SwitchView(ViewIndex id, std::shared_ptr<ViewParams> params = nullptr,
                            std::function<void()> action = nullptr) = 0;
    // The hand-over at a main-scene load: to `id`, and once it is in the
    // scene curtain's background goes.
    virtual void OpenAfterSceneLoad(ViewIndex id, std::shared_ptr<ViewParams> params) = 0;

    // The World's switcher, or null while it has none (with a log line naming `caller`).
    [[nodiscard]] static ViewSwitcher* Find(engine::World& world, const char* caller);
    static void Install(engine::World& world, ViewSwitcher* switcher);
    // Clears the World's switcher if it is still `switcher`.
    static void Uninstall(engine::World& world, const ViewSwitcher* switcher);

protected:
    ViewSwitcher() = default;
    ~ViewSwitcher() = default;
    ViewSwitcher(const ViewSwitcher&) = default;
    ViewSwitcher& operator=(const ViewSwitcher&) = default;
};

}  // namespace game
