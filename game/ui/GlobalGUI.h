#pragma once
// Holds the curtains: the scene-loading curtain, the battle loading curtain
// and the curtain between menu screens. Lives for the whole process on a kept
// object; its template builds the curtains on a canvas above every screen.
#include "engine/core/GameObject.h"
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
    static constexpr const char* kLoadBattlePath = "ui/Curtain/LoadBattle";

    [[nodiscard]] LoadMainMenu& loadMainMenu();
    [[nodiscard]] LoadUIView& loadUIView();
    // The battle's curtain is the battle's own type: its object is made here,
    // in its place between the other two, and the type is read where it is known.
    template <class T = LoadBattle>
    [[nodiscard]] T& loadBattle() {
        engine::GameObject& object = loadBattleObject();
        T* curtain = object.GetComponent<T>();
        return curtain != nullptr ? *curtain : object.AddComponent<T>();
    }

protected:
    void Awake() override;

private:
    void Build();
    // A curtain from its template, kept under this object.
    template <class T>
    T& Curtain(const char* path, const char* name);
    engine::GameObject& CurtainObject(const char* path, const char* name);
    LoadMainMenu* loadMainMenu_ = nullptr;
    LoadUIView* loadUIView_ = nullptr;
    [[nodiscard]] engine::GameObject& loadBattleObject();
    engine::GameObject* loadBattle_ = nullptr;
};

}  // namespace game
