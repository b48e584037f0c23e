/*
 * Registers the interface components with the world's LayoutTypes service, each under a string
 * name, together with the fields that layout data may set. Plain members are bound by pointer,
 * references also name the kind of target, and lists get a reader and a writer. DialogFields and
 * ViewFields are applied to the registrations of dialogs and views. The strings are the vocabulary
 * of the layout data, so renaming one here means changing the data as well.
 */
#include "game/ui/UiLayoutTypes.h"

#include "engine/core/World.h"
#include "engine/resources/LayoutTypes.h"
#include "engine/ui/Text.h"
#include "engine/ui/LayoutGroup.h"
#include "game/ui/CreditView.h"
#include "game/ui/ExitGameDialog.h"
#include "game/ui/FxClaimStarReward.h"
#include "game/ui/Fx_ClampItem.h"
#include "game/ui/HelpView.h"
#include "game/ui/LayoutFields.h"
#include "game/ui/LoadMainMenu.h"
#include "game/ui/LoadUIView.h"
#include "game/ui/MessageDialog.h"
#include "game/ui/MessageWithOptionDialog.h"
#include "game/ui/PopupLanguage.h"
#include "game/ui/RatingDialog.h"
#include "game/ui/SettingView.h"
#include "game/ui/ToolTip.h"
#include "game/ui/TutorialView1.h"
#include "game/ui/TopUIMenu.h"
#include "game/ui/UI2DManager.h"
#include "game/ui/UIFlashFX.h"
#include "game/ui/ViewContainerObject.h"
#include "game/ui/YesNoDialog.h"

namespace game {

void RegisterUiLayoutTypes(engine::World& world) {
    using engine::Json;
    using engine::LayoutFieldReader;
    auto& types = world.Service<engine::LayoutTypes>();
    DialogFields(types.Register<MessageDialog>("MessageDialog"));
    DialogFields(types.Register<MessageWithOptionDialog>("MessageWithOptionDialog"));
    DialogFields(types.Register<YesNoDialog>("YesNoDialog"));
    DialogFields(types.Register<ExitGameDialog>("ExitGameDialog"));
    types.Register<ToolTip>("ToolTip");
    types.Register<UI2DManager>("UI2DManager");
    types.Register<ViewContainerObject>("ViewContainerObject");
    types.Register<PopupLanguage>("PopupLanguage");
    // The last argument of Reference names what is pointed at: a component type such as Text, or
    // GameObject for the object itself.
    types.Register<Fx_ClampItem>("Fx_ClampItem")
        .Reference("particleDone", &Fx_ClampItem::particleDone, "GameObject")
        .Reference("txtValue", &Fx_ClampItem::txtValue, "Text")
        .Field("useScaleIcon", &Fx_ClampItem::useScaleIcon)
        .Field("audioStart", &Fx_ClampItem::audioStart)
        .Field("audioClip", &Fx_ClampItem::audioClip);
    ViewFields(types.Register<View>("View"));
    types.Register<FxClaimStarReward>("FxClaimStarReward");
    types.Register<UIFlashFX>("UIFlashFX").Field("Duration", &UIFlashFX::Duration).Field("Interval", &UIFlashFX::Interval);
    ViewFields(types.Register<HelpView>("HelpView"));
    // Registered with the dialog fields, unlike HelpView and CreditView, despite its similar name.
    DialogFields(types.Register<SettingView>("SettingView"));
    DialogFields(types.Register<RatingDialog>("RatingDialog"));
    ViewFields(types.Register<CreditView>("CreditView"));
    // Only the list needs data here; the labels and anchors are taken by the component itself in
    // Awake.
    types.Register<TopUIMenu>("TopUIMenu")
        .Field(
            "objX2", [](TopUIMenu& t, const Json& j, LayoutFieldReader& r) { return ReadObjects(t.objX2, j, r); },
            [](const TopUIMenu& t) { return WriteObjects(t, t.objX2); });
    types.Register<LoadMainMenu>("LoadMainMenu");
    types.Register<LoadUIView>("LoadUIView");
    // The registration is kept in a variable because the PartsField calls below take it as an
    // argument. imgRoot has no field: Awake falls back to the overlay's own image.
    auto overlay = types.Register<TutorialView1>("TutorialView1");
    overlay.Field("viewname", &TutorialView1::viewname)
        .Field("isHandChild", &TutorialView1::isHandChild)
        .Reference("tfParent", &TutorialView1::tfParent, "RectTransform")
        .Field(
            "timeDelay",
            [](TutorialView1& t, const engine::Json& j, engine::LayoutFieldReader& r) {
                if (!j.is_array()) return r.Fail("expected a list of seconds");
                // Collected in a local list so that a bad entry leaves the component as it was:
                // [0.5, "x"] fails at the second item and timeDelay keeps its old contents.
                std::vector<float> delays;
                for (const engine::Json& d : j) {
                    // Whole numbers pass too, and the range is not checked: a zero or negative
                    // delay is stored as given and raised to kMinTimeDelay when GetTimeDelay reads
                    // it.
                    if (!d.is_number()) return r.Fail("a delay must be a number of seconds, not " + d.dump());
                    delays.push_back(d.get<float>());
                }
                t.timeDelay = std::move(delays);
                return true;
            },
            [](const TutorialView1& t) { return engine::Json(t.timeDelay); });
    // Controls, messages and hands are matched by index, so entry 1 of each belongs to step 1 and
    // their order in the data matters. The number of controls sets the number of steps; the other
    // two lists may be shorter. The layouts are not tied to steps and are held as a group.
    PartsField(overlay, "tfShowTuts", &TutorialView1::tfShowTuts, "RectTransform");
    PartsField(overlay, "objMessages", &TutorialView1::objMessages, "GameObject");
    PartsField(overlay, "tfhands", &TutorialView1::tfhands, "RectTransform");
    PartsField(overlay, "layouts", &TutorialView1::layouts, "LayoutGroup");
}

}  // namespace game
