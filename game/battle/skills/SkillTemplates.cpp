#include "game/battle/skills/SkillTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/CounterKi.h"
#include "game/battle/skills/KiBlast.h"
#include "game/battle/skills/UltimateCorvel.h"
#include "game/battle/skills/UltraOmbrel.h"
#include "game/fighters/FighterLayers.h"

namespace game::SkillTemplates {

namespace {

template <class Blast>
void MakeBlast(engine::GameObject& root) {
    root.SetLayer(FighterLayers::kSkill);
    root.SetTag(BaseSkill::kKiBlastTag);
    root.AddComponent<engine::CircleCollider2D>(kBlastRadius);
    root.AddComponent<Blast>();
}

}  // namespace

void MakeKiBlast(engine::GameObject& root) { MakeBlast<KiBlast>(root); }

void MakeCounterKi(engine::GameObject& root) { MakeBlast<CounterKi>(root); }

void MakeUltimateCorvel(engine::GameObject& root) {
    root.SetLayer(FighterLayers::kSkill);
    // Two quick blows before the final one: the ultimate's records are heavy.
    root.AddComponent<UltimateCorvel>().series.hitCount = 2;
}

void MakeUltraOmbrel(engine::GameObject& root) {
    root.SetLayer(FighterLayers::kSkill);
    auto& storm = root.AddComponent<UltraOmbrel>();
    storm.height = 40;
    storm.delay = 0.3f;
}

}  // namespace game::SkillTemplates
