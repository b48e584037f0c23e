#pragma once
// Holds the curtains: the scene-loading curtain, the battle loading curtain
// and the curtain between menu screens. Lives for the whole process on a kept
// object; its template builds the curtains on a canvas above every screen.
#include "game/core/SingletonMono.h"

namespace game {

class LoadBattle;
class LoadMainMenu;
class LoadUIView;

class GlobalGUI : public SingletonMono<GlobalGUI> {
public:
    static constexpr int kCurtainSortingOrder = 1000;
    static constexpr const char* kLoadMainMenuPath = "ui/Curtain/LoadMainMenu";
    static constexpr const char* kLoadUIViewPath = "ui/Curtain/LoadUIView";

    [[nodiscard]] LoadMainMenu& loadMainMenu();
    [[nodiscard]] LoadUIView& loadUIView();
    [[nodiscard]] LoadBattle& loadBattle();

protected:
    void Awake() override;

private:
    void Build();
    // A curtain from its template, kept under this object.
    template <class T>
    T& Curtain(const char* path, const char* name);
    LoadMainMenu* loadMainMenu_ = nullptr;
    LoadUIView* loadUIView_ = nullptr;
    LoadBattle* loadBattle_ = nullptr;
};

}  // namespace game
