#pragma once
// Holds the curtains: the scene-loading curtain and the curtain between menu
// screens. Lives for the whole process on a kept object; its template builds
// both curtains on a canvas above every screen.
#include "game/core/SingletonMono.h"

namespace game {

class LoadMainMenu;
class LoadUIView;

class GlobalGUI : public SingletonMono<GlobalGUI> {
public:
    static constexpr int kCurtainSortingOrder = 1000;

    [[nodiscard]] LoadMainMenu& loadMainMenu();
    [[nodiscard]] LoadUIView& loadUIView();

protected:
    void Awake() override;

private:
    void Build();
    LoadMainMenu* loadMainMenu_ = nullptr;
    LoadUIView* loadUIView_ = nullptr;
};

}  // namespace game
