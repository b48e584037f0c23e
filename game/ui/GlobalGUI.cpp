/*
 * Builds the three curtains as children of one object kept across scene changes. Build runs from
 * Awake or from the first accessor called before it, and does its work once, so the references
 * handed out stay the same. Each curtain comes from its template or, failing that, from an empty
 * inactive object made in its place.
 */
#include "game/ui/GlobalGUI.h"

#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/LoadMainMenu.h"
#include "game/ui/LoadUIView.h"

namespace game {

void GlobalGUI::Awake() {
    world().DontDestroyOnLoad(gameObject());
    Build();
}

LoadMainMenu& GlobalGUI::loadMainMenu() {
    if (loadMainMenu_ == nullptr) Build();
    return *loadMainMenu_;
}

LoadUIView& GlobalGUI::loadUIView() {
    if (loadUIView_ == nullptr) Build();
    return *loadUIView_;
}

engine::GameObject& GlobalGUI::loadBattleObject() {
    if (loadBattle_ == nullptr) Build();
    return *loadBattle_;
}

void GlobalGUI::Build() {
    // Tests the first pointer set below, so a second call makes no second set of curtains.
    if (loadMainMenu_ != nullptr) return;
    engine::World& w = world();
    engine::World::DeferLifecycle hold(w);
    if (gameObject().GetComponent<engine::RectTransform>() == nullptr)
        gameObject().AddComponent<engine::RectTransform>();
    if (gameObject().GetComponent<engine::Canvas>() == nullptr)
        gameObject().AddComponent<engine::Canvas>().sortingOrder = kCurtainSortingOrder;

    // The scene-loading curtain.
    loadMainMenu_ = &Curtain<LoadMainMenu>(kLoadMainMenuPath, "LoadMainMenu");
    // Only the object is made here; its LoadBattle component is found or added later by
    // loadBattle().
    loadBattle_ = &CurtainObject(kLoadBattlePath, "LoadBattle");
    // The curtain between menu screens.
    loadUIView_ = &Curtain<LoadUIView>(kLoadUIViewPath, "LoadUIView");
}

engine::GameObject& GlobalGUI::CurtainObject(const char* path, const char* name) {
    engine::GameObject* made = engine::InstantiateTemplate(world(), path, &gameObject());
    if (made == nullptr) {
        // Without its template the curtain still works, only shows nothing.
        made = &world().CreateObject(name, &gameObject());
        made->AddComponent<engine::RectTransform>().Stretch();
        made->SetActive(false);
    }
    return *made;
}

template <class T>
T& GlobalGUI::Curtain(const char* path, const char* name) {
    engine::GameObject& made = CurtainObject(path, name);
    T* curtain = made.GetComponent<T>();
    return curtain != nullptr ? *curtain : made.AddComponent<T>();
}

}  // namespace game
