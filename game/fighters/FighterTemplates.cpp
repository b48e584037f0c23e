/*
 * Builds the player and opponent fighters from one shared recipe. Registration only stores two
 * functions, and each builds a whole fighter in the World it is given when it runs. The sides
 * differ in control component, name and layers, and the opponent also gets AIControl. Other
 * components find the child objects by name or position, so the names and the creation order are
 * part of the recipe.
 */
#include "game/fighters/FighterTemplates.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/resources/Resources.h"
#include "game/core/AudioHandle.h"
#include "game/fighters/AIControl.h"
#include "game/fighters/CheckAtkCollider.h"
#include "game/fighters/FighterAnimator.h"
#include "game/fighters/FighterEffectSpam.h"
#include "game/fighters/FighterLayers.h"
#include "game/fighters/FighterMoveController2D.h"
#include "game/fighters/GhostEffect.h"
#include "game/fighters/HitboxArea.h"
#include "game/fighters/NpcControl.h"
#include "game/fighters/PlayerControl.h"

namespace game {

namespace {

// Fighters stand 48 world units tall: a skeleton of height 3.2 drawn at the
// sprite scale of 15, feet at the bottom of the body box.
constexpr engine::Vec2 kBodySize{24, 48};
constexpr float kGravity = 1200;
// The attack box reaches from just in front of the body to about a body width beyond it.
constexpr engine::Vec2 kAttackBoxSize{30, 30};
// A box 30 wide centred at x 22 covers 7 to 37 from the body's centre, which is 25 past the body's
// edge at 12.
constexpr engine::Vec3 kAttackBoxOffset{22, 4, 0};

// Filled by position, so the order of the fields matters: body and attack are both plain ints, and
// swapping them would still compile.
struct SideLayers {
    int body;
    int attack;
    engine::LayerMask opponentBody;
};

template <class Fighter>
engine::GameObject& BuildFighter(engine::World& world, const char* name, SideLayers layers) {
    engine::GameObject& root = world.CreateObject(name);
    // Added before BODY exists, so its own search for the body box may find nothing at first; it
    // searches once more in its first Update.
    auto& motion = root.AddComponent<FighterMoveController2D>();
    motion.colliderSize = kBodySize;
    motion.gravity = kGravity;
    motion.EnemyMask = layers.opponentBody;
    root.AddComponent<AudioHandle>();
    root.AddComponent<FighterEffectSpam>();

    // BODY must stay the root's first child and keep its name: the effect spawner takes the first
    // child as the body, and the move controller searches for the name.
    engine::GameObject& body = world.CreateObject("BODY", &root);
    body.SetLayer(layers.body);
    body.AddComponent<engine::BoxCollider2D>(kBodySize);
    body.AddComponent<HitboxArea>();
    engine::GameObject& sprite = world.CreateObject("SPRITE", &body);
    // The body's origin is its middle, so -48 / 2 = -24 puts the skeleton's feet on the bottom
    // edge of the box.
    sprite.transform().localPosition = {0, -kBodySize.y / 2, 0};
    auto& skeleton = sprite.AddComponent<engine::SkeletonAnimation>();
    skeleton.sortingLayer = "Default";
    skeleton.sortingOrder = 10;
    engine::GameObject& ghost = world.CreateObject("GHOST", &body);
    // Handing over the skeleton here spares GhostEffect its own search.
    ghost.AddComponent<GhostEffect>().skeletonGhost = &skeleton;

    engine::GameObject& attack = world.CreateObject("ATK_COLLIDER", &body);
    attack.SetLayer(layers.attack);
    attack.transform().localPosition = kAttackBoxOffset;
    attack.AddComponent<engine::BoxCollider2D>(kAttackBoxSize);
    attack.AddComponent<CheckAtkCollider>().opMask = layers.opponentBody;
    attack.SetActive(false);

    // The animator and the fighter are added once all the children are in place. The fighter's
    // opMask is set only after AddComponent returns, so code that runs during the adding cannot
    // rely on it.
    root.AddComponent<FighterAnimator>();
    auto& fighter = root.AddComponent<Fighter>();
    fighter.opMask = layers.opponentBody;
    return root;
}

}  // namespace

void RegisterFighterTemplates(engine::World& world) {
    auto& resources = world.Service<engine::Resources>();
    resources.RegisterTemplate(kPlayerTemplatePath, [](engine::World& w) -> engine::GameObject& {
        return BuildFighter<PlayerControl>(
            w, "PLAYER", {FighterLayers::kPlayerBody, FighterLayers::kPlayerAttack, FighterLayers::NpcBodyMask()});
    });
    resources.RegisterTemplate(kNpcTemplatePath, [](engine::World& w) -> engine::GameObject& {
        engine::GameObject& root = BuildFighter<NpcControl>(
            w, "AI", {FighterLayers::kNpcBody, FighterLayers::kNpcAttack, FighterLayers::PlayerBodyMask()});
        root.AddComponent<AIControl>();
        return root;
    });
}

}  // namespace game
