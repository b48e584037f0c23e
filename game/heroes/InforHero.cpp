/*
 * Fills a hero's stat panel from the hero record, the stored fragments and the stats formulas, and
 * writes nothing back to them. An unlocked hero gets its present values with the next level's
 * gains and its fragment progress; a locked one gets the values at its level cap. Both branches
 * settle on a rank, which then colours the level text and picks the badge at the end. Stored
 * levels count from zero, while the texts count from one.
 */
#include "game/heroes/InforHero.h"

#include "engine/core/GameObject.h"
#include "engine/serial/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/ConfigUpgradeHero.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/HeroDataRecord.h"
#include "game/core/Localize.h"
#include "game/heroes/CharacterInfo.h"
#include "game/heroes/HeroTexts.h"

namespace game {
namespace {

// The title has a fixed colour and the rank name takes the colour of the rank itself, both through
// inline colour markup, so one text field can show the two.
std::string RankText(const std::string& title, ERank rank) {
    return "<color=#00e4fe>" + title + "</color> <color=#" + HexRGBA(GameManager::color_Rank(rank)) + ">" +
           RankName(rank) + "</color>";
}

}  // namespace

void InforHero::OnShowInfor(int hero) {
    const HeroDataRecord* record = ConfigDataManager::Hero(hero);
    // This one test stands for a missing record as well as missing stats, so no read through the
    // record may move above it.
    const auto stats = LoadBaseStats(record, "InforHero");
    if (stats == nullptr) return;
    const int level = record->getLevel();
    const bool unlocked = record->getUnlocked();
    for (engine::GameObject* effect : objEffect)
        if (effect != nullptr) effect->SetActive(unlocked && level < record->MaxLevel);

    ERank rank = record->getRank();
    if (unlocked) {
        // With 30 of 40 fragments the bar fills to 0.75 and takes look 1; with 40 it reaches 1 and
        // takes look 0. A cost of zero counts as full, which also avoids dividing by zero.
        const int need = ConfigDataManager::UpgradeRecord().GetCostUpgrade(hero).GetFragment().value;
        const int have = DataManager::I().GetFragment(hero);
        const float fill = need > 0 ? static_cast<float>(have) / static_cast<float>(need) : 1.0f;
        if (img_progressFragment != nullptr) {
            img_progressFragment->fillAmount = fill;
            if (sprite_progress.size() >= 2) img_progressFragment->look = sprite_progress[fill >= 1.0f ? 0 : 1];
        }
        SetText(txt_progress, std::to_string(have) + "/" + std::to_string(need));

        SetText(txtHpTitle, "HP");
        SetText(txtSpeedTitle, Localize("Heroes.Speed"));
        SetText(txtAttackTitle, Localize("Heroes.Damage"));
        SetText(txtKITitle, "CHAKRA");
        // The next level's gains, only while there is a next level.
        const bool hasNext = record->MaxLevel >= level + 1;
        // At the last level the gain text is empty. The next level's figures are arguments, so
        // they are still computed then and merely not shown.
        auto gain = [hasNext](int now, int next) { return hasNext ? "+" + std::to_string(next - now) : std::string(); };
        SetText(txtAttack, ValueWithGain(std::to_string(stats->totalDamage(level)),
                                         gain(stats->totalDamage(level), stats->totalDamage(level + 1))));
        SetText(txtHp, ValueWithGain(std::to_string(stats->getMaxHP(level)),
                                     gain(stats->getMaxHP(level), stats->getMaxHP(level + 1))));
        SetText(txtSpeed, ValueWithGain(std::to_string(stats->totalMoveSpeed(level)),
                                        gain(stats->totalMoveSpeed(level), stats->totalMoveSpeed(level + 1))));
        SetText(txtKI, engine::FloatToString(stats->getMaxKI()));
        SetText(txtRank, RankText(Localize("Heroes.Rank"), rank));
        // A stored level of 4 under a cap of 10 reads "5/10".
        SetText(txtLevel, Localize("Heroes.Level") + " " + std::to_string(level + 1) + "/" +
                              std::to_string(record->getMaxLevel_RankCurrent()));
    } else {
        // The best the first form can become.
        const int cap = record->getMaxLevel_RankCurrent();
        // Replaces the present rank, so the level colour and the badge below match the maximum
        // rank named in the text.
        rank = record->getMaxRank();
        SetText(txtHpTitle, Localize("Heroes.MaxHP"));
        SetText(txtSpeedTitle, Localize("Heroes.MaxSpeed"));
        SetText(txtAttackTitle, Localize("Heroes.MaxDamage"));
        SetText(txtKITitle, Localize("Heroes.MaxKI"));
        SetText(txtAttack, ValueWithGain(std::to_string(stats->totalDamage(cap)), ""));
        SetText(txtHp, ValueWithGain(std::to_string(stats->getMaxHP(cap)), ""));
        SetText(txtSpeed, ValueWithGain(std::to_string(stats->totalMoveSpeed(cap)), ""));
        SetText(txtKI, std::to_string(record->GetKI_RankCurrent()));
        SetText(txtRank, RankText(Localize("Heroes.MaxRank"), rank));
        // A locked hero has made no progress, so the first number is fixed at 1 instead of being
        // read from the record.
        SetText(txtLevel, Localize("Heroes.Level") + " 1/" + std::to_string(cap));
    }
    if (txtLevel != nullptr) txtLevel->color = GameManager::color_Rank(rank);
    if (imgRank != nullptr) imgRank->look = GameManager::spriteRanks(rank);
}

}  // namespace game
