#include "game/ui/UiLayoutTypes.h"

#include "engine/core/World.h"
#include "engine/resources/LayoutTypes.h"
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
#include "game/ui/TopUIMenu.h"
#include "game/ui/UI2DManager.h"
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
    types.Register<Fx_ClampItem>("Fx_ClampItem")
        .Field("useScaleIcon", &Fx_ClampItem::useScaleIcon)
        .Field("audioStart", &Fx_ClampItem::audioStart)
        .Field("audioClip", &Fx_ClampItem::audioClip);
    ViewFields(types.Register<View>("View"));
    types.Register<FxClaimStarReward>("FxClaimStarReward");
    ViewFields(types.Register<HelpView>("HelpView"));
    DialogFields(types.Register<SettingView>("SettingView"));
    DialogFields(types.Register<RatingDialog>("RatingDialog"));
    ViewFields(types.Register<CreditView>("CreditView"));
    types.Register<TopUIMenu>("TopUIMenu")
        .Field(
            "objX2", [](TopUIMenu& t, const Json& j, LayoutFieldReader& r) { return ReadObjects(t.objX2, j, r); },
            [](const TopUIMenu& t) { return WriteObjects(t, t.objX2); });
    types.Register<LoadMainMenu>("LoadMainMenu");
    types.Register<LoadUIView>("LoadUIView");
}

}  // namespace game
