#pragma once
// The rank aura around a fighter or a hero portrait: one looping animation
// per rank on an optional skeleton, and a glowing ring in the rank's colour
// behind the figure.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/GameTypes.h"

namespace engine {
class GameObject;
class Image;
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace engine

namespace game {

class FxHero : public engine::Component {
public:
    static constexpr const char* kChildName = "FxHero";
    static constexpr const char* kRingLook = "ring";  // white: tinted by the rank colour

    engine::SkeletonAnimation* skeleton = nullptr;  // may be unset
    std::vector<std::string> anim_rank;             // indexed by ERank
    engine::SpriteRenderer* ring = nullptr;         // may be unset
    engine::Image* ringImage = nullptr;             // the ring of a portrait on a screen; may be unset

    // Plays the rank's looping aura on track 0 and tints the ring in the
    // rank's colour; a rank without an animation plays none (logged once).
    void OnShow(ERank rank);
    [[nodiscard]] ERank shownRank() const { return rank_; }

    // The aura of a fighter made from its template: made under it on first
    // use (a ring sized to the body, drawn behind it), then shown in `rank`.
    static FxHero& ShowOn(engine::GameObject& fighter, ERank rank);
    // The aura of a portrait on a screen: its ring image, tinted and breathing.
    static FxHero& OnImage(engine::Image& ring);

private:
    ERank rank_ = ERank::d;
    bool reported_ = false;
};

}  // namespace game
