#pragma once
// Shows one full-screen view at a time by identifier. (Until the view
// framework is built this keeps the current view and runs the completion at
// once, as a view with no walk-in would.)
#include <functional>
#include <memory>

#include "game/core/SingletonMono.h"
#include "game/ui/ViewIndex.h"

namespace game {

class ViewManager : public SingletonMono<ViewManager> {
public:
    // Switches to `index`; `action` runs once the new view has walked in.
    void SwitchView(ViewIndex index, std::shared_ptr<ViewParams> params = nullptr,
                    std::function<void()> action = nullptr);
    [[nodiscard]] ViewIndex CurrentView() const { return current_; }
    [[nodiscard]] const std::shared_ptr<ViewParams>& CurrentParams() const { return params_; }

private:
    ViewIndex current_ = ViewIndex::None;
    std::shared_ptr<ViewParams> params_;
};

}  // namespace game
