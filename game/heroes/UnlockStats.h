#pragma once
// The strip of bonuses a hero unlocks by level: a progress bar of the level
// and one row per level feature, each with a tooltip button.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class HeroDataRecord;
class LevelStats;

class UnlockStats : public engine::Component {
public:
    static constexpr float kToolTipSeconds = 2.0f;

    std::array<std::string, 2> spriteBG{"hero_feature_locked", "hero_feature_unlocked"};  // [0] locked, [1] unlocked
    std::string sprHp = "hero_icon_hp";
    std::string sprSpeed = "hero_icon_speed";
    std::string sprKi = "hero_icon_ki";
    std::string sprDamage = "hero_icon_damage";
    std::vector<std::string> sprUltimateSkills;  // per hero; empty: "hero_icon_ultimate_" + hero
    engine::Image* imgProgress = nullptr;
    engine::Text* txtProgress = nullptr;
    std::vector<LevelStats*> levelStats;  // the rows, in order below this object
    int idHero = 0;

    void OnShow(int hero);
    void OnShow() { OnShow(idHero); }
    // A row's tooltip; rows past the hero's features do nothing.
    void OnBtnFeature(int i);

    // A row is locked while the shown level is below its requirement and the
    // hero has not reached its form's level cap.
    [[nodiscard]] static bool IsRowLocked(const HeroDataRecord& hero, int i);

protected:
    void Awake() override;

private:
    [[nodiscard]] std::string Icon(int option) const;
};

}  // namespace game
