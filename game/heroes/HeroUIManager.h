#pragma once
// The animated portrait of a hero inside the interface: a skeletal figure in
// the hero's form. A hero shows in its own skeleton (the fighter's) with its
// form's skin and `animHero`, or in the skeleton shared by every hero with the
// form's skin and the looping animation of the rank. Lists the template leaves
// empty are taken from the hero table (skeleton "skeletons/fighters/" + the
// lower-case levelData, the skins of the hero's forms).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/GameTypes.h"

namespace engine {
class SkeletonGraphic;
}

namespace game {

class HeroDataRecord;

class HeroUIManager : public engine::Component {
public:
    static constexpr const char* kSharedAsset = "skeletons/ui/hero_forms";

    engine::SkeletonGraphic* skeleton = nullptr;  // on this object
    std::string allHeroDataAsset = kSharedAsset;
    std::vector<std::string> heroDataAssets;           // per hero; "" = none of its own
    std::vector<std::vector<std::string>> skinsHero;   // per hero, skins per form in its own asset
    std::string animHero = "animation";
    std::vector<std::vector<std::string>> skinRankHero;  // per hero, skins per form in the shared asset
    std::vector<std::string> anim;                       // per ERank, in the shared asset

    // The hero in its current form.
    void OnShow(int idHero, bool useOwnAsset);
    // The hero in its next form (the last form when it has no next one).
    void OnShowNextRank(int idHero, bool useOwnAsset);
    // The hero in form `rank_skin`, its own asset when it has one.
    void OnShowRank(int idHero, int rank_skin);
    // The hero in its last form.
    void OnShowRankMax(int idHero);
    // In place, whichever asset is loaded: the rank's animation and the form's shared skin.
    void OnShowRank(int idHero, int rank_anim, int rank_skin);

    // What the figure shows now (for tests and the dump).
    [[nodiscard]] std::string shownAsset() const;
    [[nodiscard]] std::string shownSkin() const;
    [[nodiscard]] std::string shownAnimation() const;

protected:
    void Awake() override;

private:
    [[nodiscard]] std::string OwnAsset(int idHero) const;
    [[nodiscard]] std::string OwnSkin(int idHero, int form) const;
    [[nodiscard]] std::string SharedSkin(int idHero, int form) const;
    [[nodiscard]] std::string RankAnim(ERank rank) const;
    void Play(const std::string& asset, const std::string& skinName, const std::string& animation);
    // The form, the rank and whether the own asset serves, for OnShow and OnShowNextRank.
    void ShowForm(int idHero, int form, ERank rank, bool useOwnAsset);

    std::string skin_;
};

}  // namespace game
