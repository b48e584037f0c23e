/*
 * Chooses skeleton, skin and animation for a hero's portrait and plays them on one skeletal
 * graphic. The OnShow methods work out a form and a rank, the private lookups turn them into
 * names, and Play applies these in a fixed order. Lists set in the template take precedence over
 * the hero table. skin_ remembers the last requested skin for shownSkin, while the shown asset and
 * animation are read back from the graphic.
 */
#include "game/heroes/HeroUIManager.h"

#include <algorithm>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/GameObject.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/text/UnicodeCase.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/HeroDataRecord.h"

namespace game {
namespace {

// Clamps instead of failing: in a list of three, index 5 gives the last entry and -1 the first. An
// empty list gives an empty string, which is static so that the returned reference stays valid.
const std::string& Entry(const std::vector<std::string>& list, int i) {
    static const std::string none;
    if (list.empty()) return none;
    return list[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(list.size()) - 1))];
}

// An empty row counts as missing, so the skin lookups fall back to the hero table.
const std::vector<std::string>* Row(const std::vector<std::vector<std::string>>& table, int hero) {
    if (hero < 0 || static_cast<std::size_t>(hero) >= table.size() || table[static_cast<std::size_t>(hero)].empty())
        return nullptr;
    return &table[static_cast<std::size_t>(hero)];
}

}  // namespace

void HeroUIManager::Awake() {
    engine::Bind(*this, skeleton, "");
    // Filled only when the template gave no names. RankAnim indexes this list by ERank value, so
    // the order must match the enumeration.
    if (anim.empty())
        for (const char* rank : {"d", "D", "C", "B", "A", "AA", "S", "SS", "O"}) anim.push_back(std::string("idle_rank_") + rank);
}

std::string HeroUIManager::OwnAsset(int idHero) const {
    // An entry in the list is final even when empty: it returns no asset, and the hero table is
    // not consulted. Callers then use the shared skeleton.
    if (idHero >= 0 && static_cast<std::size_t>(idHero) < heroDataAssets.size())
        return heroDataAssets[static_cast<std::size_t>(idHero)];
    const HeroDataRecord* hero = ConfigDataManager::Hero(idHero);
    if (hero == nullptr || hero->levelData.empty()) return {};
    return "skeletons/fighters/" + engine::ToLower(hero->levelData);
}

std::string HeroUIManager::OwnSkin(int idHero, int form) const {
    if (const auto* row = Row(skinsHero, idHero)) return Entry(*row, form);
    const HeroDataRecord* hero = ConfigDataManager::Hero(idHero);
    return hero != nullptr ? Entry(hero->skin_name, form) : std::string();
}

std::string HeroUIManager::SharedSkin(int idHero, int form) const {
    if (const auto* row = Row(skinRankHero, idHero)) return Entry(*row, form);
    const HeroDataRecord* hero = ConfigDataManager::Hero(idHero);
    return hero != nullptr ? Entry(hero->skin_name, form) : std::string();
}

std::string HeroUIManager::RankAnim(ERank rank) const { return Entry(anim, static_cast<int>(rank)); }

void HeroUIManager::Play(const std::string& asset, const std::string& skinName, const std::string& animation) {
    if (skeleton == nullptr) return;
    // The skeleton goes first, because the skin and the animation are looked up in it. An empty
    // name skips its step and leaves what was loaded before.
    if (!asset.empty()) skeleton->Load(asset);
    if (!skinName.empty()) skeleton->SetSkin(skinName);  // an unknown skin is logged there
    skin_ = skinName;
    // Reset after the skin change and before the new animation is applied, so the previous pose
    // does not carry over.
    skeleton->SetToSetupPose();
    if (!animation.empty()) skeleton->state().SetAnimation(0, animation, true);
    skeleton->skeleton().ApplyAnimation();
}

void HeroUIManager::ShowForm(int idHero, int form, ERank rank, bool useOwnAsset) {
    // Without permission to use the own asset, or without one, the shared skeleton is shown, whose
    // animation depends on the rank instead of animHero.
    const std::string own = useOwnAsset ? OwnAsset(idHero) : std::string();
    if (!own.empty()) {
        Play(own, OwnSkin(idHero, form), animHero);
    } else {
        Play(allHeroDataAsset, SharedSkin(idHero, form), RankAnim(rank));
    }
}

void HeroUIManager::OnShow(int idHero, bool useOwnAsset) {
    const HeroDataRecord* hero = ConfigDataManager::Hero(idHero);
    if (hero == nullptr) return;
    ShowForm(idHero, hero->getRank_Upped(), hero->getRank(), useOwnAsset);
}

void HeroUIManager::OnShowNextRank(int idHero, bool useOwnAsset) {
    const HeroDataRecord* hero = ConfigDataManager::Hero(idHero);
    if (hero == nullptr) return;
    // Capped at the last form: with a maximum of 5, a hero at 4 or at 5 shows form 5.
    const int form = std::min(hero->getRank_Upped() + 1, hero->getMaxRank_Upped());
    ShowForm(idHero, form, hero->getRankNext(), useOwnAsset);
}

void HeroUIManager::OnShowRank(int idHero, int rank_skin) {
    const HeroDataRecord* hero = ConfigDataManager::Hero(idHero);
    if (hero == nullptr) return;
    const std::string own = OwnAsset(idHero);
    if (!own.empty()) {
        Play(own, OwnSkin(idHero, rank_skin), animHero);
    } else {
        // On the shared skeleton the animation is that of the hero's highest rank, whichever form
        // rank_skin selects.
        Play(allHeroDataAsset, SharedSkin(idHero, rank_skin), RankAnim(hero->getMaxRank()));
    }
}

void HeroUIManager::OnShowRankMax(int idHero) {
    const HeroDataRecord* hero = ConfigDataManager::Hero(idHero);
    if (hero == nullptr) return;
    const auto* row = Row(skinsHero, idHero);
    const std::size_t forms = row != nullptr ? row->size() : hero->skin_name.size();
    // With no forms at all this passes -1, which Entry turns into an empty skin name, so Play
    // leaves the skin alone.
    OnShowRank(idHero, static_cast<int>(forms) - 1);
}

void HeroUIManager::OnShowRank(int idHero, int rank_anim, int rank_skin) {
    if (skeleton == nullptr) return;
    // Loads the shared skeleton only when nothing is loaded yet, so repeated calls switch
    // animation and skin without a reload.
    if (skeleton->skeletonPath().empty()) skeleton->Load(allHeroDataAsset);
    skeleton->state().SetAnimation(0, Entry(anim, rank_anim), true);
    skin_ = SharedSkin(idHero, rank_skin);
    if (!skin_.empty()) skeleton->SetSkin(skin_);
    skeleton->SetToSetupPose();
    skeleton->skeleton().ApplyAnimation();
}

std::string HeroUIManager::shownAsset() const { return skeleton != nullptr ? skeleton->skeletonPath() : std::string(); }

std::string HeroUIManager::shownSkin() const { return skin_; }

std::string HeroUIManager::shownAnimation() const {
    if (skeleton == nullptr) return {};
    const engine::TrackEntry* entry = skeleton->state().GetCurrent(0);
    // No current entry on track 0 means nothing is playing, reported as an empty name.
    return entry != nullptr ? entry->animation().name : std::string();
}

}  // namespace game
