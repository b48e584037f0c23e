/*
 * Builds three curtains under one kept object and hands out references to them. Build makes them
 * in one pass, called from Awake or from an accessor that finds its pointer null, so a caller need
 * not wait for Awake. The two curtains put together here get pointers to their widgets as these
 * are created, and are left inactive with a group alpha of 0.
 */
#include "game/core/GlobalGUI.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/LoadBattle.h"
#include "game/core/LoadMainMenu.h"
#include "game/core/LoadUIView.h"
#include "game/ui/UiFactory.h"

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

LoadBattle& GlobalGUI::loadBattle() {
    if (loadBattle_ == nullptr) Build();
    return *loadBattle_;
}

void GlobalGUI::Build() {
    // loadMainMenu_ stands for the whole set: if an accessor has already built the curtains, the
    // call from Awake returns here and no second set is added.
    if (loadMainMenu_ != nullptr) return;
    engine::World& w = world();
    // Lives to the end of Build, so it spans the time when the curtain components exist but their
    // widget pointers are still unset.
    engine::World::DeferLifecycle hold(w);
    if (gameObject().GetComponent<engine::RectTransform>() == nullptr)
        gameObject().AddComponent<engine::RectTransform>();
    // The high sorting order goes to a Canvas added here; one already on the object keeps its own.
    if (gameObject().GetComponent<engine::Canvas>() == nullptr)
        gameObject().AddComponent<engine::Canvas>().sortingOrder = kCurtainSortingOrder;

    // The scene-loading curtain.
    auto& scene = ui::Stretched(w, "LoadMainMenu", &gameObject());
    auto& curtain = scene.AddComponent<LoadMainMenu>();
    curtain.canv = &scene.AddComponent<engine::CanvasGroup>();
    curtain.canv->alpha = 0;
    auto& background = ui::Stretched(w, "Background", &scene);
    curtain.imgLoading = &ui::AddImage(background, "bg_loading", engine::Color(1, 1, 1, 0));
    auto& decoration = ui::Placed(w, "Decoration", &scene, {0.5f, 0.5f}, {0, 80}, {160, 160});
    ui::AddImage(decoration, "emblem_loading");
    curtain.obj = &decoration;
    auto& label = ui::Placed(w, "TextLoading", &scene, {0.5f, 0.5f}, {0, -40}, {600, 60});
    curtain.textLoading = &ui::AddText(label, "", 40);
    auto& bar = ui::Placed(w, "Progress", &scene, {0.5f, 0.5f}, {0, -110}, {600, 24});
    ui::AddImage(bar, "bar_bg", engine::Color(0.2f, 0.2f, 0.25f));
    auto& fill = ui::Stretched(w, "Fill", &bar);
    curtain.imgProgress = &ui::AddImage(fill, "bar_loading");
    // Starts empty, in step with the "0%" text below.
    curtain.imgProgress->fillAmount = 0;
    auto& percent = ui::Placed(w, "Percent", &scene, {0.5f, 0.5f}, {0, -150}, {200, 40});
    curtain.progressTx = &ui::AddText(percent, "0%", 28);
    scene.SetActive(false);
    loadMainMenu_ = &curtain;

    loadBattle_ = &LoadBattle::Build(w, gameObject());

    // The curtain between menu screens.
    auto& menu = ui::Stretched(w, "LoadUIView", &gameObject());
    auto& menuCurtain = menu.AddComponent<LoadUIView>();
    menuCurtain.canv = &menu.AddComponent<engine::CanvasGroup>();
    menuCurtain.canv->alpha = 0;
    ui::AddImage(menu, "curtain");
    menu.SetActive(false);
    loadUIView_ = &menuCurtain;
}

}  // namespace game
