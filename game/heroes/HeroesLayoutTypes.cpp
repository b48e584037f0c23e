#include "game/heroes/HeroesLayoutTypes.h"

#include "engine/core/World.h"
#include "engine/resources/LayoutTypes.h"
#include "game/heroes/PopupTalent.h"
#include "game/heroes/TalentNode.h"
#include "game/ui/LayoutFields.h"

namespace game {

void RegisterHeroesLayoutTypes(engine::World& world) {
    auto& types = world.Service<engine::LayoutTypes>();
    auto popup = types.Register<PopupTalent>("PopupTalent");
    DialogFields(popup);
    popup.Field("spinMaxTime", &PopupTalent::spinMaxTime)
        .Field("spinMinTime", &PopupTalent::spinMinTime)
        .Field("maxRound", &PopupTalent::maxRound);
    types.Register<TalentNode>("TalentNode")
        .Enum("talent", &TalentNode::talent,
              {{"STRENGTH", ETalent::STRENGTH},
               {"RECOVER", ETalent::RECOVER},
               {"PATROL_EARNINGS", ETalent::PATROL_EARNINGS},
               {"DMG_BOOSTER", ETalent::DMG_BOOSTER},
               {"HP_BOOSTER", ETalent::HP_BOOSTER},
               {"ENERGY", ETalent::ENERGY},
               {"SKILL_SPECIAL", ETalent::SKILL_SPECIAL},
               {"SKILL_ULTIMATE", ETalent::SKILL_ULTIMATE},
               {"POWER", ETalent::POWER}})
        .Field("spBgNormal", &TalentNode::spBgNormal)
        .Field("spBgClick", &TalentNode::spBgClick)
        .Field("spIconNormal", &TalentNode::spIconNormal)
        .Field("spIconLock", &TalentNode::spIconLock);
}

}  // namespace game
