/*
 * Describes the fight's visual effects as rows of data and registers a builder for each under its
 * resource path. Looks fills the table, with AddUnitUltras appending the ultras that send units,
 * and RegisterFighterEffectTemplates wraps each row in a closure. Nothing is created at that
 * point: Build turns a row into a game object when the closure is called. A row's lifetime decides
 * whether the object carries a timed component or one that waits to be returned, and skill rows
 * finish by handing the object to a function from SkillTemplates.
 */
#include "game/battle/EffectTemplates.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/battle/skills/AutoDestroyFX.h"
#include "game/battle/skills/AutoMoveFX.h"
#include "game/battle/skills/AutoPlayAudio.h"
#include "game/battle/skills/SkillTemplates.h"
#include "game/fighters/PooledEffect.h"

namespace game {

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// Effects draw over the fighters (whose skeletons sit at order 10); auras
// glow behind them.
constexpr int kBehindFighters = 5;
constexpr int kOverFighters = 20;

// The rows name these fields with designated initialisers, which C++ requires in declaration
// order, so moving a field here breaks the rows that set it. A field left out keeps the default
// below: a full-circle spread, and white fading to clear, drawn over the fighters.
struct Particles {
    int burst = 0;
    float rate = 0;        // per second; with duration 0 it streams until returned
    float duration = 0;
    float radius = 0;
    float lifetime = 0.3f;
    float speed = 60;
    float speedSpread = 0;
    float angle = 90;
    float spread = 360;
    float startSize = 3, endSize = 0;
    Color start = Color::White();
    Color end = Color::White().WithAlpha(0);
    Vec2 gravity{};
    bool worldSpace = true;
    const char* look = "";
    int order = kOverFighters;
};

// Filled by position, so a row that wants its own order must also spell out the colour and offset
// before it. An offset of {} keeps the sprite on the root object.
struct Sprite {
    const char* look;
    Vec2 size;
    Color color = Color::White();
    Vec3 offset{};
    int order = kOverFighters;
};

// An effect that drifts by itself in world space (smoke rising).
struct Drift {
    Vec3 direction;
    float speed;
};

// An effect that sounds as it is handed out; it goes back to the pool after
// the longer of `seconds` and its clip.
struct Sound {
    const char* clip;
    float volume;
    float seconds;
};

// Rows are filled by position: path, name, lifetime, particles, sprite, skill, drift, sound. An
// unused part in the middle needs std::nullopt or nullptr to hold its place, while unused parts at
// the end can be left off.
struct EffectLook {
    const char* path;
    const char* objectName;
    float lifetime;  // 0: stays until returned (or until its sound has played)
    std::optional<Particles> particles;
    std::optional<Sprite> sprite;
    // Skills add their component, collider and tag here.
    void (*makeSkill)(engine::GameObject&) = nullptr;
    std::optional<Drift> drift = std::nullopt;
    std::optional<Sound> sound = std::nullopt;
};

// Parts are added in a fixed order, with the skill function last so that it receives a root
// already carrying its sprite, emitter and lifetime component. Absent optional parts add no
// component at all. The caller gets a reference to the new root, which was created in the given
// world.
engine::GameObject& Build(engine::World& world, const EffectLook& look) {
    engine::GameObject& root = world.CreateObject(look.objectName);
    if (look.sprite) {
        // The sprite sits on a child so an effect placed at the feet can glow around the body.
        engine::GameObject& holder = look.sprite->offset == Vec3{} ? root : world.CreateObject("Sprite", &root);
        // When the holder is the root itself the offset is zero, so this just writes the local
        // origin. Otherwise only the child moves, and particles still start from the root.
        holder.transform().localPosition = look.sprite->offset;
        auto& sprite = holder.AddComponent<engine::SpriteRenderer>(look.sprite->look, look.sprite->size);
        sprite.color = look.sprite->color;
        sprite.sortingOrder = look.sprite->order;
    }
    if (look.particles) {
        const Particles& p = *look.particles;
        auto& emitter = root.AddComponent<engine::ParticleEmitter>();
        emitter.burstCount = p.burst;
        emitter.ratePerSecond = p.rate;
        emitter.duration = p.duration;
        emitter.radius = p.radius;
        emitter.lifetime = p.lifetime;
        // The spread follows the lifetime instead of being set per row: a 0.4 s particle gets a
        // spread of 0.1 s.
        emitter.lifetimeSpread = p.lifetime * 0.25f;
        emitter.speed = p.speed;
        emitter.speedSpread = p.speedSpread;
        emitter.angle = p.angle;
        emitter.spreadAngle = p.spread;
        emitter.startSize = p.startSize;
        emitter.endSize = p.endSize;
        emitter.startColor = p.start;
        emitter.endColor = p.end;
        emitter.gravity = p.gravity;
        emitter.worldSpace = p.worldSpace;
        emitter.look = p.look;
        emitter.sortingOrder = p.order;
    }
    // Exactly one of these two components is added. A positive lifetime gives a timed effect; zero
    // leaves the end to whoever holds the effect, to its skill or to its sound.
    if (look.lifetime > 0) {
        root.AddComponent<AutoDestroyFX>(look.lifetime);
    } else {
        root.AddComponent<PooledEffect>(0.0f);
    }
    if (look.drift) {
        auto& drift = root.AddComponent<AutoMoveFX>();
        drift.moveDirection = look.drift->direction;
        drift.speed = look.drift->speed;
    }
    if (look.sound) {
        auto& source = root.AddComponent<engine::AudioSource>();
        // The clip is looked up each time an effect is built, not at registration, so the audio
        // service is needed only by the time a row with sound is first built.
        source.SetClip(world.Service<engine::AudioSystem>().Clip(look.sound->clip));
        source.SetVolume(look.sound->volume);
        auto& audio = root.AddComponent<AutoPlayAudio>();
        // The source sits on the same object as the component that plays it, so the pointer stays
        // within one object's life.
        audio.audioSource = &source;
        audio.lifeTime = look.sound->seconds;
    }
    if (look.makeSkill != nullptr) look.makeSkill(root);
    return root;
}

// The ultras that send units: their launchers glow faintly at the hand; the
// units carry the look.
void AddUnitUltras(std::vector<EffectLook>& looks) {
    namespace T = SkillTemplates;
    // Each end colour has alpha 0, so particles fade out while they change hue. The ki and gold
    // pairs repeat the values in Looks; a change of palette has to be made in both places.
    const Color ki{0.55f, 0.85f, 1.0f, 1};
    const Color kiEnd{0.2f, 0.5f, 1.0f, 0};
    const Color violet{0.8f, 0.5f, 1.0f, 1};
    const Color violetEnd{0.5f, 0.2f, 0.9f, 0};
    const Color fire{1.0f, 0.55f, 0.15f, 1};
    const Color fireEnd{0.8f, 0.1f, 0.05f, 0};
    const Color jade{0.45f, 1.0f, 0.6f, 1};
    const Color jadeEnd{0.1f, 0.7f, 0.3f, 0};
    const Color gold{1.0f, 0.85f, 0.3f, 1};
    const Color goldEnd{1.0f, 0.6f, 0.1f, 0};
    // No duration is given, so the glow streams until the launcher goes back. At 30 a second and
    // 0.3 s each, about 9 particles are alive at once, which keeps it faint.
    const auto glow = [](Color c) {
        return Particles{.rate = 30, .radius = 6, .lifetime = 0.3f, .speed = 20, .startSize = 3, .endSize = 0.5f,
                         .start = c, .end = c.WithAlpha(0)};
    };
    // A small radius and low speed keep the particles close to where they were emitted, so a
    // moving unit leaves a streak behind it. At 70 a second for 0.3 s, about 21 are alive at once.
    // The end colour is passed in so the tail can shift hue, unlike glow, which only fades.
    const auto trail = [](Color c, Color end, float size) {
        return Particles{.rate = 70, .radius = 2, .lifetime = 0.3f, .speed = 10, .startSize = size, .endSize = 0.5f,
                         .start = c, .end = end};
    };
    // The launchers have no sprite, and their lifetime of 0 means that no timer is added here.
    looks.push_back({"Effects/UltraDS", "UltraDS", 0, glow(ki), std::nullopt, T::MakeUltraDS});
    looks.push_back({"Effects/WavoTolvenar", "WavoTolvenar", 0, glow(violet), std::nullopt, T::MakeWavoTolvenar});
    looks.push_back({"Effects/UltraDravik", "UltraDravik", 0, glow(fire), std::nullopt, T::MakeUltraDravik});
    looks.push_back({"Effects/UltraSelwyr", "UltraSelwyr", 0, glow(gold), std::nullopt, T::MakeUltraSelwyr});
    looks.push_back({"Effects/UltraPryle", "UltraPryle", 0, glow(jade), std::nullopt, T::MakeUltraPryle});
    // The unit paths come from SkillTemplates constants, while the launcher paths are written out.
    // Using the constants keeps the registered name the same as the one declared beside the
    // skills.
    looks.push_back({T::kUltraDSUnit, "UltraDSUnit", 0, trail(ki, kiEnd, 4),
                     Sprite{"circle", {14, 14}, Color{0.85f, 0.97f, 1.0f, 1}}, T::MakeUltraDSUnit});
    looks.push_back({T::kWavoTolvenarUnit, "WavoTolvenarUnit", 0, trail(violet, violetEnd, 6),
                     Sprite{"ring", {24, 24}, violet}, T::MakeWavoTolvenarUnit});
    // This unit has its own emitter instead of trail: a narrow 40 spread about angle 90, with
    // particles shrinking from 8 to 1, and about 31 alive at once.
    looks.push_back({T::kUltraDravikUnit, "UltraDravikUnit", 0,
                     Particles{.rate = 90, .radius = 8, .lifetime = 0.35f, .speed = 30, .angle = 90, .spread = 40,
                               .startSize = 8, .endSize = 1, .start = fire, .end = fireEnd},
                     Sprite{"circle", {30, 30}, Color{1.0f, 0.8f, 0.4f, 1}}, T::MakeUltraDravikUnit});
    // The two units of this ultra look different on purpose of their shapes: a 40-wide ring with
    // particles spread over a radius of 14, then a long thin beam with a tight trail.
    looks.push_back({T::kUltraSelwyrUnit1, "UltraSelwyrUnit1", 0,
                     Particles{.rate = 60, .radius = 14, .lifetime = 0.3f, .speed = 40, .startSize = 4, .endSize = 1,
                               .start = gold, .end = goldEnd},
                     Sprite{"ring", {40, 40}, gold.WithAlpha(0.8f)}, T::MakeUltraSelwyrUnit1});
    looks.push_back({T::kUltraSelwyrUnit2, "UltraSelwyrUnit2", 0, trail(gold, goldEnd, 7),
                     Sprite{"fx_beam", {44, 14}, Color{1.0f, 0.95f, 0.6f, 1}}, T::MakeUltraSelwyrUnit2});
    looks.push_back({T::kUltraPryleUnit1, "UltraPryleUnit1", 0,
                     Particles{.rate = 60, .radius = 12, .lifetime = 0.3f, .speed = 50, .startSize = 4, .endSize = 1,
                               .start = jade, .end = jadeEnd},
                     Sprite{"fx_hit", {36, 36}, jade.WithAlpha(0.85f)}, T::MakeUltraPryleUnit1});
    looks.push_back({T::kUltraPryleUnit2, "UltraPryleUnit2", 0, trail(jade, jadeEnd, 5),
                     Sprite{"fx_beam", {40, 10}, Color{0.7f, 1.0f, 0.8f, 1}}, T::MakeUltraPryleUnit2});
}

// Builds the whole table afresh on each call and returns it by value, so callers should take it
// once and copy what they keep.
std::vector<EffectLook> Looks() {
    // Every start colour here has an end partner with alpha 0, so a particle is fully clear when
    // it dies and does not pop out of view.
    const Color spark{1.0f, 0.93f, 0.55f, 1};
    const Color sparkEnd{1.0f, 0.45f, 0.1f, 0};
    const Color ki{0.55f, 0.85f, 1.0f, 1};
    const Color kiEnd{0.2f, 0.5f, 1.0f, 0};
    const Color dust{0.78f, 0.70f, 0.58f, 0.8f};
    const Color dustEnd{0.78f, 0.70f, 0.58f, 0};
    const Color smoke{0.75f, 0.75f, 0.75f, 0.7f};
    const Color smokeEnd{0.6f, 0.6f, 0.6f, 0};
    const Color gold{1.0f, 0.85f, 0.3f, 1};
    const Color goldEnd{1.0f, 0.6f, 0.1f, 0};

    // The timed blows below outlive their particles. HitSpark's last ones can take about 0.25 +
    // 0.0625 = 0.31 s, inside its 0.4 s; HitBurst's take about 0.44 s, inside 0.5 s. Raise both
    // numbers together, or the object may go while particles are still showing.
    std::vector<EffectLook> looks;
    // Blows.
    looks.push_back({"Effects/HitSpark", "HitSpark", 0.4f,
                     Particles{.burst = 14, .lifetime = 0.25f, .speed = 120, .speedSpread = 40, .startSize = 3,
                               .start = spark, .end = sparkEnd},
                     Sprite{"fx_hit", {16, 16}}});
    looks.push_back({"Effects/HitBurst", "HitBurst", 0.5f,
                     Particles{.burst = 24, .lifetime = 0.35f, .speed = 180, .speedSpread = 60, .startSize = 4.5f,
                               .start = spark, .end = sparkEnd},
                     Sprite{"fx_hit", {28, 28}}});
    // Uses the ki colours and fewer, slower particles than HitSpark, so a blocked blow reads
    // differently from one that lands.
    looks.push_back({"Effects/BlockSpark", "BlockSpark", 0.4f,
                     Particles{.burst = 10, .lifetime = 0.2f, .speed = 90, .speedSpread = 30, .startSize = 2.5f,
                               .start = ki, .end = kiEnd},
                     Sprite{"ring", {18, 18}, Color{0.7f, 0.9f, 1.0f, 0.8f}}});
    // Feet.
    looks.push_back({"Effects/JumpDust", "JumpDust", 0.5f,
                     Particles{.burst = 12, .radius = 4, .lifetime = 0.4f, .speed = 45, .speedSpread = 15,
                               .spread = 150, .startSize = 4, .endSize = 7, .start = dust, .end = dustEnd,
                               .gravity = {0, -30}},
                     std::nullopt});
    // Angle 150 with a spread of 50 throws the dust to one side, where JumpDust keeps the default
    // angle and a wide spread of 150.
    looks.push_back({"Effects/MoveDust", "MoveDust", 0.5f,
                     Particles{.burst = 6, .radius = 2, .lifetime = 0.35f, .speed = 35, .speedSpread = 10,
                               .angle = 150, .spread = 50, .startSize = 3, .endSize = 6, .start = dust,
                               .end = dustEnd},
                     std::nullopt});
    // The nullptr holds the skill's place so that the drift lands in the right field. Moving up at
    // speed 18 for 0.8 s carries the effect about 14 units.
    looks.push_back({"Effects/Smoke", "Smoke", 0.8f,
                     Particles{.burst = 8, .radius = 6, .lifetime = 0.6f, .speed = 20, .speedSpread = 8,
                               .spread = 90, .startSize = 6, .endSize = 12, .start = smoke, .end = smokeEnd,
                               .look = "circle"},
                     std::nullopt, nullptr, Drift{{0, 1, 0}, 18}});
    // The strong gravity makes the debris arc: over 0.45 s it takes 200 * 0.45 = 90 from the
    // upward speed, against a launch speed of about 110.
    looks.push_back({"Effects/GroundSmash", "GroundSmash", 0.6f,
                     Particles{.burst = 20, .radius = 6, .lifetime = 0.45f, .speed = 110, .speedSpread = 40,
                               .spread = 170, .startSize = 5, .endSize = 2, .start = dust, .end = dustEnd,
                               .gravity = {0, -200}},
                     Sprite{"ring", {44, 10}, dust}});
    // Auras: placed at the feet, glowing around the body, until the fighter returns them.
    looks.push_back({"Effects/Aura", "Aura", 0,
                     Particles{.rate = 45, .radius = 12, .lifetime = 0.6f, .speed = 60, .speedSpread = 20,
                               .spread = 30, .startSize = 4, .endSize = 1, .start = Color::White(),
                               .end = Color::White().WithAlpha(0)},
                     Sprite{"ring", {40, 60}, Color::White().WithAlpha(0.6f), {0, 24, 0}, kBehindFighters}});
    // A burst of 30 marks the start, then the stream takes over with about 70 * 0.7 = 49 particles
    // alive.
    looks.push_back({"Effects/TransformAura", "TransformAura", 0,
                     Particles{.burst = 30, .rate = 70, .radius = 16, .lifetime = 0.7f, .speed = 90,
                               .speedSpread = 30, .spread = 40, .startSize = 5, .endSize = 1, .start = gold,
                               .end = goldEnd},
                     Sprite{"ring", {52, 72}, gold.WithAlpha(0.7f), {0, 24, 0}, kBehindFighters}});
    // With no sprite to sit behind the fighter, the particles themselves take the lower order
    // here.
    looks.push_back({"Effects/SuperAura", "SuperAura", 0,
                     Particles{.rate = 30, .radius = 14, .lifetime = 0.5f, .speed = 50, .speedSpread = 15,
                               .spread = 40, .startSize = 3.5f, .endSize = 0.5f, .start = gold, .end = goldEnd,
                               .worldSpace = false, .order = kBehindFighters},
                     std::nullopt});
    // The empty braces are the zero offset, written only so that the order after them can be
    // given. The flat ring therefore stays on the root.
    looks.push_back({"Effects/KiGround1", "KiGround1", 0.5f,
                     Particles{.burst = 10, .radius = 10, .lifetime = 0.4f, .speed = 30, .spread = 160,
                               .startSize = 3, .start = ki, .end = kiEnd},
                     Sprite{"ring", {40, 8}, ki.WithAlpha(0.6f), {}, kBehindFighters}});
    looks.push_back({"Effects/KiGround2", "KiGround2", 0.5f,
                     Particles{.burst = 16, .radius = 14, .lifetime = 0.5f, .speed = 45, .spread = 160,
                               .startSize = 4, .start = ki, .end = kiEnd},
                     Sprite{"ring", {56, 10}, ki.WithAlpha(0.6f), {}, kBehindFighters}});
    // Skill visuals.
    looks.push_back({"Effects/KiBlast", "KiBlast", 0,
                     Particles{.rate = 40, .lifetime = 0.25f, .speed = 15, .startSize = 5, .endSize = 1,
                               .start = ki, .end = kiEnd},
                     Sprite{"circle", {12, 12}, Color{0.8f, 0.95f, 1.0f, 1}}, SkillTemplates::MakeKiBlast});
    looks.push_back({"Effects/CounterKi", "CounterKi", 0,
                     Particles{.rate = 40, .lifetime = 0.25f, .speed = 15, .startSize = 5, .endSize = 1,
                               .start = gold, .end = goldEnd},
                     Sprite{"circle", {12, 12}, Color{1.0f, 0.95f, 0.7f, 1}}, SkillTemplates::MakeCounterKi});
    // Where a KI blast lands: the blast itself makes no sound of its own.
    looks.push_back({"Effects/KiImpact", "KiImpact", 0,
                     Particles{.burst = 24, .lifetime = 0.35f, .speed = 170, .speedSpread = 60, .startSize = 4.5f,
                               .start = ki, .end = kiEnd},
                     Sprite{"ring", {30, 30}, ki.WithAlpha(0.8f)}, nullptr, std::nullopt,
                     Sound{"fx_ki_impact", 0.8f, 0.5f}});
    // Neither particles nor a sprite come from this row: it supplies only the name, the 0.35 s
    // timer and the skill function.
    looks.push_back({"Effects/FingerBeam", "FingerBeam", 0.35f, std::nullopt, std::nullopt,
                     SkillTemplates::MakeFingerBeam});
    looks.push_back({"Effects/KiMuzzle", "KiMuzzle", 0.3f,
                     Particles{.burst = 12, .lifetime = 0.2f, .speed = 80, .speedSpread = 30, .angle = 0,
                               .spread = 70, .startSize = 3, .start = ki, .end = kiEnd},
                     Sprite{"circle", {16, 16}, ki.WithAlpha(0.8f)}});
    // The offset of 110 is half the sprite's 220 width, so a centred sprite runs from 0 to 220 and
    // the beam starts at the root instead of straddling it. There is no skill function or timer,
    // so the holder must return it.
    looks.push_back({"Effects/UltimateBeam", "UltimateBeam", 0,
                     Particles{.rate = 60, .radius = 8, .lifetime = 0.3f, .speed = 40, .angle = 0, .spread = 20,
                               .startSize = 4, .start = ki, .end = kiEnd},
                     Sprite{"fx_beam", {220, 26}, Color::White(), {110, 0, 0}}});
    looks.push_back({"Effects/UltraBurst", "UltraBurst", 1.0f,
                     Particles{.burst = 40, .radius = 8, .lifetime = 0.7f, .speed = 160, .speedSpread = 60,
                               .startSize = 6, .endSize = 1, .start = gold, .end = goldEnd},
                     Sprite{"ring", {80, 80}, gold.WithAlpha(0.8f)}});
    looks.push_back({"Effects/UltimateCorvel", "UltimateCorvel", 0,
                     Particles{.rate = 70, .radius = 20, .lifetime = 0.3f, .speed = 140, .speedSpread = 50,
                               .spread = 180, .startSize = 4, .endSize = 1, .start = spark, .end = sparkEnd},
                     Sprite{"fx_hit", {36, 36}, gold.WithAlpha(0.8f)}, SkillTemplates::MakeUltimateCorvel});
    // The particles start within a radius of 36, just inside the 80-wide ring, whose own radius is
    // 40. Change the two together to keep the swarm within its edge.
    looks.push_back({"Effects/UltraOmbrel", "UltraOmbrel", 0,
                     Particles{.rate = 90, .radius = 36, .lifetime = 0.35f, .speed = 60, .speedSpread = 30,
                               .spread = 180, .startSize = 5, .endSize = 1, .start = gold, .end = goldEnd},
                     Sprite{"ring", {80, 80}, gold.WithAlpha(0.5f)}, SkillTemplates::MakeUltraOmbrel});
    // This row and the three after it pass no sprite; their particles are the only look set here,
    // and the skill function receives the object without a sprite renderer.
    looks.push_back({"Effects/Wavora", "Wavora", 0,
                     Particles{.rate = 60, .radius = 8, .lifetime = 0.3f, .speed = 40, .angle = 0, .spread = 40,
                               .startSize = 4, .start = ki, .end = kiEnd},
                     std::nullopt, SkillTemplates::MakeWavora});
    looks.push_back({"Effects/UltraTolvenar", "UltraTolvenar", 0,
                     Particles{.rate = 80, .radius = 14, .lifetime = 0.35f, .speed = 60, .angle = 0, .spread = 60,
                               .startSize = 5, .endSize = 1, .start = gold, .end = goldEnd},
                     std::nullopt, SkillTemplates::MakeUltraTolvenar});
    looks.push_back({"Effects/UltraBeamPlyndor", "UltraBeamPlyndor", 0,
                     Particles{.rate = 40, .radius = 10, .lifetime = 0.3f, .speed = 50, .startSize = 4, .endSize = 1,
                               .start = Color{1.0f, 0.6f, 0.9f, 1}, .end = Color{0.8f, 0.2f, 0.7f, 0}},
                     std::nullopt, SkillTemplates::MakeUltraBeamPlyndor});
    looks.push_back({"Effects/UltraSorran", "UltraSorran", 0,
                     Particles{.rate = 70, .radius = 30, .lifetime = 0.4f, .speed = 30, .startSize = 5, .endSize = 1,
                               .start = Color{0.85f, 0.7f, 1.0f, 1}, .end = Color{0.5f, 0.2f, 1.0f, 0}},
                     std::nullopt, SkillTemplates::MakeUltraSorran});
    // The densest stream in the table: 120 a second for 0.35 s keeps about 42 particles alive, so
    // raising either number adds to the heaviest emitter.
    looks.push_back({"Effects/UltraRuvesh", "UltraRuvesh", 0,
                     Particles{.rate = 120, .radius = 16, .lifetime = 0.35f, .speed = 20, .startSize = 6, .endSize = 1,
                               .start = spark, .end = sparkEnd},
                     Sprite{"ring", {70, 70}, Color{1.0f, 0.8f, 0.4f, 0.55f}}, SkillTemplates::MakeUltraRuvesh});
    looks.push_back({"Effects/SkillLighNight", "SkillLighNight", 0,
                     Particles{.rate = 50, .radius = 10, .lifetime = 0.25f, .speed = 90, .speedSpread = 40,
                               .startSize = 3, .start = Color{0.9f, 0.95f, 1.0f, 1}, .end = kiEnd},
                     Sprite{"circle", {24, 24}, Color{0.85f, 0.92f, 1.0f, 0.8f}}, SkillTemplates::MakeSkillLighNight});
    // The particles are not in world space, unlike most auras' default, so they stay with a moving
    // fighter. The disc sits behind the body while the particles draw over it.
    looks.push_back({"Effects/ChargeAura", "ChargeAura", 0,
                     Particles{.rate = 50, .radius = 18, .lifetime = 0.45f, .speed = 25, .speedSpread = 10,
                               .startSize = 3, .endSize = 0.5f, .start = ki, .end = kiEnd, .worldSpace = false},
                     Sprite{"circle", {30, 30}, ki.WithAlpha(0.35f), {}, kBehindFighters}});
    AddUnitUltras(looks);
    return looks;
}

}  // namespace

void RegisterFighterEffectTemplates(engine::World& world) {
    // The Resources service must already be in the world, since the templates are stored there.
    auto& resources = world.Service<engine::Resources>();
    for (const EffectLook& look : Looks()) {
        // The row is captured by value because the table is a temporary that dies with the loop,
        // while the closure is kept for later builds; a reference would dangle. Its text fields
        // are copied as bare pointers, so paths, names and clips must be string literals or other
        // storage that outlives the templates. The world is passed in at build time and not
        // captured.
        resources.RegisterTemplate(look.path, [look](engine::World& w) -> engine::GameObject& { return Build(w, look); });
    }
}

}  // namespace game
