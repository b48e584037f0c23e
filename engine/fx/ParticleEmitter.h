#pragma once
// Particles: a burst of `burstCount` at each Play and/or a stream of
// `ratePerSecond` for `duration` seconds, each particle flying out at
// `speed` within `spreadAngle` of `angle`, pulled by `gravity`, changing
// colour and size over its `lifetime`. Randomness comes from a named World
// stream, so the same seed gives the same sparks.
//
// It advances in the Animate phase only while something is alive or being
// emitted; an idle emitter costs nothing per frame. Disabling it clears it.
#include <cstddef>
#include <string>
#include <string>
#include <vector>

#include "engine/anim/Animated.h"
#include "engine/core/Math.h"
#include "engine/render/WorldDrawable.h"

namespace engine {

class ParticleEmitter : public WorldDrawable, public Animated {
public:
    struct Particle {
        Vec2 position;  // world units (or the emitter's local ones when not in world space)
        Vec2 velocity;
        float age = 0;
        float life = 1;
    };

    // ---- emission ----
    int burstCount = 10;
    float ratePerSecond = 0;
    float duration = 1;        // seconds the stream runs after Play; <= 0: until Stop
    bool playOnEnable = true;  // pooled effects replay when handed out again
    int maxParticles = 500;
    float radius = 0;          // particles start anywhere within this circle

    // ---- each particle ----
    float lifetime = 1;
    float lifetimeSpread = 0;  // +- seconds
    float speed = 2;
    float speedSpread = 0;     // +- units per second
    float angle = 90;          // degrees in the emitter's frame (0: its right, 90: its up)
    float spreadAngle = 360;   // the whole cone, degrees
    float startSize = 0.15f, endSize = 0.0f;  // world units
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0);
    Vec2 gravity{0, 0};        // units per second squared
    bool worldSpace = true;    // false: particles move with the emitter
    bool useUnscaledTime = false;
    std::string look;          // a sprite look for each particle; empty: plain squares
    std::string randomStream = "fx";
    // Set by a ParticleGraphic on the same object: the canvas draws the particles.
    bool drawnInCanvas = false;

    // Starts emitting from the beginning: the burst comes at the next advance.
    void Play();
    // Stops emitting; live particles play out.
    void Stop();
    // Removes every particle at once (emission goes on if it was running).
    void Clear();
    // Adds `count` particles now.
    void Emit(int count);

    [[nodiscard]] bool IsEmitting() const { return emitting_; }
    [[nodiscard]] bool IsAlive() const { return emitting_ || !particles_.empty(); }
    [[nodiscard]] bool IsStopped() const { return !IsAlive(); }
    [[nodiscard]] std::size_t ParticleCount() const { return particles_.size(); }
    [[nodiscard]] const std::vector<Particle>& particles() const { return particles_; }

    void AdvanceAnimation(float deltaTime, float unscaledDeltaTime) override;
    void DrawWorld(Renderer& renderer, const CameraView& view) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Wake();   // joins the Animate pass
    void Sleep();  // leaves it
    void Spawn(int count);

    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool burstPending_ = false;
    double emitTime_ = 0;       // seconds since Play
    long long streamed_ = 0;    // particles the stream has emitted since Play
    bool registered_ = false;
};

}  // namespace engine
