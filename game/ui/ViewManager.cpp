#include "game/ui/ViewManager.h"

namespace game {

void ViewManager::SwitchView(ViewIndex index, std::shared_ptr<ViewParams> params, std::function<void()> action) {
    current_ = index;
    params_ = std::move(params);
    if (action) action();
}

}  // namespace game
