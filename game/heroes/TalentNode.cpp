/*
 * Shows one talent as DataManager stores it, explains it on a tap and animates it. Show is the one
 * place that turns the stored level into lock, icon and number, and OnUpgrade calls it before
 * animating the label. OnClick joins the talent's current value with the wording from TalentTexts
 * into a tooltip. The node keeps no copy of the level, so a change appears only once Show or
 * OnUpgrade runs.
 */
#include "game/heroes/TalentNode.h"

#include "engine/core/GameObject.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/serial/Format.h"
#include "engine/text/UnicodeCase.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/DataManager.h"
#include "game/core/Localize.h"
#include "game/heroes/TalentTexts.h"
#include "game/ui/DialogManager.h"

namespace game {
namespace {

constexpr float kLevelPopSeconds = 0.3f;

}  // namespace

void TalentNode::Awake() {
    engine::Bind(*this, btnTalent, "");
    engine::Bind(*this, imgBg, "Bg");
    engine::Bind(*this, imgIcon, "Icon");
    engine::Bind(*this, txtLevel, "Level");
    engine::Bind(*this, objLock, "Lock");
    if (btnTalent != nullptr) btnTalent->onClick.AddListener([this] { OnClick(); });
}

std::string TalentNode::IconLook() const {
    return spIconNormal.empty() ? "talent_icon_" + std::to_string(static_cast<int>(talent)) : spIconNormal;
}

void TalentNode::Show() {
    const int level = DataManager::I().GetTalentLevel(talent);
    // Levels count from zero and a negative one means not learned: a stored 0 is displayed as "1",
    // while -1 brings up the lock and hides the number.
    const bool learned = level >= 0;
    if (objLock != nullptr) objLock->SetActive(!learned);
    if (imgIcon != nullptr) imgIcon->look = learned ? IconLook() : spIconLock;
    if (imgBg != nullptr) imgBg->look = spBgNormal;
    if (txtLevel != nullptr) {
        txtLevel->gameObject().SetActive(learned);
        txtLevel->text = std::to_string(level + 1);
    }
}

void TalentNode::OnClick() {
    const float value = DataManager::I().GetTalentValue(talent);
    DialogManager::I().ShowToolTip(transform().position(), ToolTipTitle(talent),
                                   engine::ToUpper(ToolTipText(talent, value)), nullptr, 0);
}

void TalentNode::OnScale(float scale, float time) {
    if (imgBg != nullptr) imgBg->look = scale > 1 ? spBgClick : spBgNormal;
    auto& tweens = world().Service<engine::TweenSystem>();
    // Ends a highlight still running on this node, so that two tweens do not pull at the same
    // scale. SetTarget below ties the new tween to the node for the next such call.
    tweens.KillTweensOf(gameObject());
    tweens.Scale(transform(), scale, time).SetEase(engine::Ease::OutBack).SetTarget(gameObject());
}

void TalentNode::OnUpgrade() {
    Show();
    if (txtLevel == nullptr) return;
    engine::GameObject& label = txtLevel->gameObject();
    auto& tweens = world().Service<engine::TweenSystem>();
    // The label is a tween target of its own, so restarting its pop leaves a highlight running on
    // the node alone.
    tweens.KillTweensOf(label);
    label.transform().localScale = {2, 2, 1};
    tweens.Scale(label.transform(), 2.0f, kLevelPopSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetTarget(label)
        .OnComplete([&tweens, &label] {
            tweens.Scale(label.transform(), 1.0f, kLevelPopSeconds).SetEase(engine::Ease::InBack).SetTarget(label);
        });
}

std::string TalentNode::ToolTipTitle(ETalent t) { return Localize(TalentTexts(t).titleKey); }

std::string TalentNode::ToolTipText(ETalent t, float v) {
    const char* key = TalentTexts(t).textKey;
    switch (t) {
        case ETalent::STRENGTH:
        case ETalent::ENERGY: return Localisation().Format(key, static_cast<int>(v));
        case ETalent::RECOVER:
        // The talent adds to a base of 30 percent: a value of 0.02 gives 0.02 * 100 + 30, shown as
        // "32%". TalentPanelValue uses the same base, as does BoosterDialog for HP, so the three
        // must change together.
        case ETalent::HP_BOOSTER: return Localisation().Format(key, Localize("Heroes.MaxHP"), Percent(v * 100 + 30));
        case ETalent::PATROL_EARNINGS: return Localisation().Format(key, Localize("Heroes.Coin"), Percent(v * 100));
        case ETalent::DMG_BOOSTER: return Localisation().Format(key, Localize("Heroes.MaxDamage"), Percent(v * 100 + 20));
        case ETalent::SKILL_SPECIAL: return Localisation().Format(key, engine::FloatToString(10 - v));
        case ETalent::SKILL_ULTIMATE: return Localisation().Format(key, engine::FloatToString(5 - v));
        case ETalent::POWER: return Localisation().Format(key, Percent(v * 100));
    }
    return {};
}

}  // namespace game
