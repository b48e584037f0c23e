/*
 * Teaches the layout system to build the mode screens, popups and their parts from data, by tying
 * type names to C++ classes and field names to members. One public function is the entry: it takes
 * the LayoutTypes service from the world and passes it through three helpers, grouped by screen
 * family. Views get their common fields from ViewFields and dialogs from DialogFields, while a
 * component's own settings are added with Field. The same entry attaches the code that runs when a
 * win or lose popup is shown, keyed by the popup's path.
 */
#include "game/modes/ModesLayoutTypes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/LayoutTypes.h"
#include "game/modes/ArcadeView.h"
#include "game/modes/BoosterDialog.h"
#include "game/modes/BuyBoosterDialog.h"
#include "game/modes/DailyTaskItem.h"
#include "game/modes/DailyTaskPanel.h"
#include "game/modes/MapScrollItem.h"
#include "game/modes/MenuView.h"
#include "game/modes/PopupLose.h"
#include "game/modes/PopupWin.h"
#include "game/modes/PopupWinTournament.h"
#include "game/modes/PrepareFightView.h"
#include "game/modes/RewardView.h"
#include "game/modes/SelectLevelGroup.h"
#include "game/modes/SelectLevelNode.h"
#include "game/modes/SelectLevelView.h"
#include "game/modes/SelectMapView.h"
#include "game/modes/SelectModeView.h"
#include "game/modes/StoryModeView.h"
#include "game/modes/TounamentView.h"
#include "game/modes/VersusView.h"
#include "game/ui/LayoutFields.h"
#include "game/ui/PopupShowHooks.h"
#include "game/ui/ViewManager.h"

namespace game {
namespace {

using engine::Json;
using engine::LayoutFieldReader;
using engine::LayoutTypes;
using engine::LayoutValue;

// The story campaign's screens: the chapter view and its cards, the level
// map and the chapter maps' nodes, the booster dialogs and the pre-fight screen.
void RegisterCampaignTypes(LayoutTypes& types) {
    // The strings here and below are the names layout data refers to, so renaming a C++ class must
    // leave them as they are.
    ViewFields(types.Register<SelectMapView>("SelectMapView"));
    ViewFields(types.Register<SelectLevelView>("SelectLevelView"));
    ViewFields(types.Register<PrepareFightView>("PrepareFightView"));
    DialogFields(types.Register<BoosterDialog>("BoosterDialog"));
    DialogFields(types.Register<BuyBoosterDialog>("BuyBoosterDialog"));
    types.Register<MapScrollItem>("MapScrollItem")
        .Field("mapId", &MapScrollItem::mapId)
        .Field("colorDf", &MapScrollItem::colorDf)
        .Field("colorLocked", &MapScrollItem::colorLocked);
    // The group carries its own mapId, separate from the one on MapScrollItem, so a layout has to
    // set both.
    types.Register<SelectLevelGroup>("SelectLevelGroup").Field("mapId", &SelectLevelGroup::mapId);
    types.Register<SelectLevelNode>("SelectLevelNode")
        .Field("levelId", &SelectLevelNode::levelId)
        .Field("charId", &SelectLevelNode::charId)
        .Field("isLevelBoss", &SelectLevelNode::isLevelBoss)
        .Field(
            "spriteBoss",
            [](SelectLevelNode& n, const Json& j, LayoutFieldReader& r) {
                // Read into a local list first, so a rejected value leaves the node's present
                // looks untouched.
                std::vector<std::string> looks;
                // The size test has to come before the copy: std::copy does not check its
                // destination, and a list of three would run past a two-entry spriteBoss. A list
                // of one is refused as well, rather than leaving the second look stale.
                if (!LayoutValue<std::vector<std::string>>::Read(j, looks) || looks.size() != n.spriteBoss.size())
                    return r.Fail("expected two looks: [locked, unlocked]");
                // Order matters: the first entry is the locked look, the second the unlocked one.
                std::copy(looks.begin(), looks.end(), n.spriteBoss.begin());
                return true;
            },
            [](const SelectLevelNode& n) { return Json(std::vector<std::string>(n.spriteBoss.begin(), n.spriteBoss.end())); });
}

// The older mode screens: the mode picker, the hero pickers and the end-of-match view.
void RegisterOlderModeTypes(LayoutTypes& types) {
    ViewFields(types.Register<SelectModeView>("SelectModeView"));
    // Kept in a variable because the registration is used twice, first for the common view fields
    // and then for the screen's own colour.
    auto story = types.Register<StoryModeView>("StoryModeView");
    ViewFields(story);
    story.Field("colorLock", &StoryModeView::colorLock);
    ViewFields(types.Register<ArcadeView>("ArcadeView"));
    auto versus = types.Register<VersusView>("VersusView");
    ViewFields(versus);
    versus.Field(
            "spriteButtonSelect",
            [](VersusView& v, const Json& j, LayoutFieldReader& r) {
                // The same pattern as spriteBoss above: a local list, a check of type and length,
                // then the copy, so that bad data changes nothing on the view.
                std::vector<std::string> looks;
                if (!LayoutValue<std::vector<std::string>>::Read(j, looks) || looks.size() != v.spriteButtonSelect.size())
                    return r.Fail("expected two looks: [waiting or done, to choose]");
                // Entry 0 is the look for waiting or done, entry 1 the look while there is
                // something to choose.
                std::copy(looks.begin(), looks.end(), v.spriteButtonSelect.begin());
                return true;
            },
            [](const VersusView& v) { return Json(std::vector<std::string>(v.spriteButtonSelect.begin(), v.spriteButtonSelect.end())); });
    auto result = types.Register<RewardView>("RewardView");
    ViewFields(result);
    result.Field("bonusWhenLose", &RewardView::bonusWhenLose);
}

// The main menu's daily-missions panel and its rows.
void RegisterDailyTaskTypes(LayoutTypes& types) {
    types.Register<DailyTaskItem>("DailyTaskItem");
    auto panel = types.Register<DailyTaskPanel>("DailyTaskPanel");
    // The last argument names the component type of the list's parts and has to match the name
    // registered two lines up.
    PartsField(panel, "dailyTaskList", &DailyTaskPanel::dailyTaskList, "DailyTaskItem");
    panel.Field("sprite_coin", &DailyTaskPanel::sprite_coin)
        .Field("sprite_gem", &DailyTaskPanel::sprite_gem)
        .Field("spriteButtonDoing", &DailyTaskPanel::spriteButtonDoing)
        .Field("spriteButtonCollect", &DailyTaskPanel::spriteButtonCollect)
        .Field("spriteButtonDefault", &DailyTaskPanel::spriteButtonDefault)
        .Field("spriteIconProgressDefault", &DailyTaskPanel::spriteIconProgressDefault)
        .Field("spriteIconProgressComplete", &DailyTaskPanel::spriteIconProgressComplete)
        .Field("posY", &DailyTaskPanel::posY)
        .Field("hidePosX", &DailyTaskPanel::hidePosX)
        .Field("showTime", &DailyTaskPanel::showTime);
}

}  // namespace

void RegisterModesLayoutTypes(engine::World& world) {
    auto& types = world.Service<LayoutTypes>();
    ViewFields(types.Register<MenuView>("MenuView"));
    RegisterDailyTaskTypes(types);
    ViewFields(types.Register<TounamentView>("TounamentView"));
    types.Register<PopupWinTournament>("PopupWinTournament");
    types.Register<PopupWin>("PopupWin");
    // Writing takes the popup itself besides its list, while reading needs just the list, the JSON
    // and the reader.
    types.Register<PopupLose>("PopupLose").Field(
        "localizeMonos", [](PopupLose& p, const Json& j, LayoutFieldReader& r) { return ReadLocalizeMonos(p.localizeMonos, j, r); },
        [](const PopupLose& p) { return WriteLocalizeMonos(p, p.localizeMonos); });
    RegisterCampaignTypes(types);
    RegisterOlderModeTypes(types);

    // The hook is given the popup's root object and looks the component up at that moment. It
    // captures nothing, so it holds no pointer to a popup that may be gone by the next show.
    PopupShowHooks::Register(world, ViewManager::kPopupWinPath, [](engine::GameObject& popup) {
        // A popup whose root has no PopupWin is left as it is, without an error.
        if (auto* win = popup.GetComponent<PopupWin>()) win->Show();
    });
    PopupShowHooks::Register(world, ViewManager::kPopupLosePath, [](engine::GameObject& popup) {
        if (auto* lose = popup.GetComponent<PopupLose>()) lose->Show();
    });
}

}  // namespace game
