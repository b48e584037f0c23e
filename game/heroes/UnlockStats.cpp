/*
 * Fills a strip of rows from a hero's level features and explains a row when it is tapped. Awake
 * collects the rows and ties each button to its index, and that same index picks the feature in
 * the hero's record. OnShow stores the hero in idHero, which Icon and later taps read, so it has
 * to run before the strip means anything. IsRowLocked decides the state for both the row and its
 * tooltip, which keeps the two in agreement.
 */
#include "game/heroes/UnlockStats.h"

#include <cmath>

#include <algorithm>
#include "engine/core/GameObject.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/HeroDataRecord.h"
#include "game/heroes/LevelStats.h"
#include "game/ui/DialogManager.h"

namespace game {
namespace {

// Rounds to the nearest whole percent, halves away from zero: a share of 0.125 becomes 12.5 and
// then "13". The percent sign is left to the caller.
std::string Percent(float share) { return std::to_string(static_cast<int>(std::lround(share * 100.0f))); }

std::string GreenPercent(float share) { return "<color=#6FEE55>+" + Percent(share) + "%</color>"; }

}  // namespace

void UnlockStats::Awake() {
    engine::Bind(*this, imgProgress, "Progress/Fill");
    engine::Bind(*this, txtProgress, "Progress/TxtProgress");
    // Rows that were assigned beforehand are kept; the search among the children only fills an
    // empty list.
    if (levelStats.empty()) levelStats = gameObject().GetComponentsInChildren<LevelStats>(true);
    for (std::size_t i = 0; i < levelStats.size(); ++i) {
        LevelStats* row = levelStats[i];
        if (row == nullptr) continue;
        engine::Bind(*row, row->button, "");
        // The index is captured by value, so each button keeps its own row number after the loop
        // ends.
        if (row->button != nullptr) row->button->onClick.AddListener([this, i] { OnBtnFeature(static_cast<int>(i)); });
    }
}

bool UnlockStats::IsRowLocked(const HeroDataRecord& hero, int i) {
    const int shown = hero.getLevel() + 1;
    // The index is not checked here: callers must pass one below the size of feature_atlevel, as
    // OnShow and OnBtnFeature do.
    const auto& feature = hero.feature_atlevel[static_cast<std::size_t>(i)];
    // Levels are stored from zero, so a stored level 4 counts as 5 and a feature requiring 6 is
    // locked. Once the hero stands at the cap of its current rank the row opens even if the
    // requirement is higher.
    return shown < feature.Level_Require && hero.getLevel() < hero.getMaxLevel_RankCurrent();
}

std::string UnlockStats::Icon(int option) const {
    switch (static_cast<HeroDataRecord::Option>(option)) {
        case HeroDataRecord::Option::Damge: return sprDamage;
        case HeroDataRecord::Option::HP: return sprHp;
        case HeroDataRecord::Option::Speed: return sprSpeed;
        case HeroDataRecord::Option::KI: return sprKi;
        case HeroDataRecord::Option::Ultimate_Skill: break;
    }
    // Reached for the ultimate skill and for any option number the switch does not know. A hero
    // beyond the list gets a name built from its number, such as "hero_icon_ultimate_3" for hero
    // 3.
    if (idHero >= 0 && static_cast<std::size_t>(idHero) < sprUltimateSkills.size())
        return sprUltimateSkills[static_cast<std::size_t>(idHero)];
    return "hero_icon_ultimate_" + std::to_string(idHero);
}

void UnlockStats::OnShow(int hero) {
    idHero = hero;
    const HeroDataRecord* record = ConfigDataManager::Hero(hero);
    if (record == nullptr) return;
    const int shown = record->getLevel() + 1;
    const int levels = record->MaxLevel + 1;
    // Both figures count from one: stored level 4 with a MaxLevel of 19 gives 5/20, a quarter of
    // the bar. The test on levels prevents a division by zero.
    if (imgProgress != nullptr) imgProgress->fillAmount = levels > 0 ? static_cast<float>(shown) / static_cast<float>(levels) : 1.0f;
    if (txtProgress != nullptr) txtProgress->text = std::to_string(shown) + "/" + std::to_string(levels);
    // Rows the template has past the hero's features stay as they are.
    const std::size_t rows = std::min(levelStats.size(), record->feature_atlevel.size());
    for (std::size_t i = 0; i < rows; ++i) {
        if (levelStats[i] == nullptr) continue;
        const auto& feature = record->feature_atlevel[i];
        const bool locked = IsRowLocked(*record, static_cast<int>(i));
        std::string text;
        // A locked row names the level it needs, an open one its bonus; the first row stays
        // without text once open.
        if (locked) text = "Lv" + std::to_string(feature.Level_Require);
        else if (i > 0) text = GreenPercent(feature.percent);
        levelStats[i]->SetData(text, locked, spriteBG[locked ? 0 : 1], Icon(static_cast<int>(feature.idOption)));
    }
}

void UnlockStats::OnBtnFeature(int i) {
    const HeroDataRecord* record = ConfigDataManager::Hero(idHero);
    // The record is looked up again on each tap, so the tooltip follows the hero's present level.
    // The bounds cover both lists because the template may have more rows than the hero has
    // features.
    if (record == nullptr || i < 0 || static_cast<std::size_t>(i) >= record->feature_atlevel.size() ||
        static_cast<std::size_t>(i) >= levelStats.size() || levelStats[static_cast<std::size_t>(i)] == nullptr)
        return;
    const auto& feature = record->feature_atlevel[static_cast<std::size_t>(i)];
    std::string title;
    switch (feature.idOption) {
        case HeroDataRecord::Option::Ultimate_Skill: title = "Ultimate skill"; break;
        case HeroDataRecord::Option::Damge: title = "Up Damage"; break;
        case HeroDataRecord::Option::HP: title = "Up Hp"; break;
        case HeroDataRecord::Option::Speed: title = "Up Speed"; break;
        case HeroDataRecord::Option::KI: title = "Up Ki"; break;
    }
    std::string text;
    if (IsRowLocked(*record, i)) {
        text = "upgrade to level <color=red>" + std::to_string(feature.Level_Require) + "</color> to be unlocked";
    } else if (feature.idOption == HeroDataRecord::Option::Ultimate_Skill) {
        text = "unlocked";
    } else {
        text = GreenPercent(feature.percent) + (feature.isAllHeroes ? " all hero" : "");
    }
    const LevelStats& row = *levelStats[static_cast<std::size_t>(i)];
    // The tooltip points at the row's background image when there is one, otherwise at the row
    // itself.
    const engine::GameObject& at = row.imgBG != nullptr ? row.imgBG->gameObject() : row.gameObject();
    DialogManager::I().ShowToolTip(at.transform().position(), title, text, nullptr, kToolTipSeconds);
}

}  // namespace game
