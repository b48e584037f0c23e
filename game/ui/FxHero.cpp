/*
 * Shows a rank as a tinted ring, plus a looping skeleton animation when a skeleton is set. ShowOn
 * finds or builds the ring under a fighter and applies the rank in the same call, whereas OnImage
 * only attaches the component to a UI image and leaves OnShow to the caller. OnShow skips each
 * visual that is not set.
 */
#include "game/ui/FxHero.h"

#include <cstddef>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/fx/ScalePulse.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"

namespace game {
namespace {

// The ring stands around the fighter's 48-unit body, behind its figure (drawn at order 10).
constexpr engine::Vec2 kRingSize{54, 54};
constexpr engine::Vec3 kRingOffset{0, 0, 0};
constexpr int kRingOrder = 5;

}  // namespace

void FxHero::OnShow(ERank rank) {
    rank_ = rank;
    engine::Color c = GameManager::RankColor(rank);
    // Replaces whatever alpha the rank colour carries; the image below takes the same colour at
    // 0.8.
    c.a = 0.45f;
    if (ring != nullptr) {
        ring->color = c;
        ring->gameObject().SetActive(true);
    }
    if (ringImage != nullptr) {
        ringImage->color = c.WithAlpha(0.8f);
        ringImage->gameObject().SetActive(true);
    }
    if (skeleton == nullptr) return;
    const auto index = static_cast<std::size_t>(static_cast<int>(rank));
    // Tint and activation are done by now, so a rank without an animation still gets its ring.
    // Rank 3, for example, needs at least four entries and a non-empty fourth.
    if (static_cast<int>(rank) < 0 || index >= anim_rank.size() || anim_rank[index].empty()) {
        if (!reported_) engine::LogWarning("[FxHero] no aura animation for rank " + std::to_string(static_cast<int>(rank)));
        reported_ = true;
        return;
    }
    skeleton->state().SetAnimation(0, anim_rank[index], true);
}

namespace {

void Breathe(engine::GameObject& object) {
    // An object that already pulses keeps its own settings and does not get a second pulse.
    if (object.GetComponent<engine::ScalePulse>() != nullptr) return;
    auto& pulse = object.AddComponent<engine::ScalePulse>();
    pulse.amplitude = 0.06f;
    pulse.period = 1.4f;
    pulse.useUnscaledTime = false;  // the aura rests with the fight when it is paused
}

}  // namespace

FxHero& FxHero::OnImage(engine::Image& image) {
    FxHero* fx = image.gameObject().GetComponent<FxHero>();
    if (fx == nullptr) {
        fx = &image.gameObject().AddComponent<FxHero>();
        fx->ringImage = &image;
        Breathe(image.gameObject());
    }
    return *fx;
}

FxHero& FxHero::ShowOn(engine::GameObject& fighter, ERank rank) {
    // A fighter that already has the effect is only given the new rank, so repeated calls do not
    // stack rings.
    FxHero* fx = fighter.GetComponentInChildren<FxHero>(true);
    if (fx == nullptr) {
        engine::GameObject& child = engine::World::Current().CreateObject(kChildName, &fighter);
        child.transform().localPosition = kRingOffset;
        fx = &child.AddComponent<FxHero>();
        auto& ringSprite = child.AddComponent<engine::SpriteRenderer>(kRingLook, kRingSize);
        ringSprite.sortingOrder = kRingOrder;
        fx->ring = &ringSprite;
        Breathe(child);
    }
    fx->OnShow(rank);
    return *fx;
}

}  // namespace game
