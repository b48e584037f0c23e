/*
 * Spawns particles, moves and ages them in the animation pass, and draws them as squares or
 * sprites. Play only sets flags and counters; the next advance makes the burst and whatever the
 * stream owes, while Emit spawns at once. Both call Wake to join the pass, and the advance that
 * finds nothing alive or emitting leaves it through Sleep. Positions are in world or local space
 * according to worldSpace, and drawing must read them the same way.
 */
#include "engine/fx/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace engine {

void ParticleEmitter::OnEnable() {
    // Play or Emit on a disabled emitter leaves work waiting, because Wake refuses to register it;
    // enabling picks it up here.
    if (playOnEnable) Play();
    else if (IsAlive()) Wake();
}

void ParticleEmitter::OnDisable() {
    Sleep();
    particles_.clear();
    emitting_ = false;
    burstPending_ = false;
}

void ParticleEmitter::Wake() {
    // The flag keeps repeated Play or Emit calls from registering the emitter twice.
    if (registered_ || !isActiveAndEnabled()) return;
    world().Service<AnimationSystem>().Add(*this, CreationIndex());
    registered_ = true;
}

void ParticleEmitter::Sleep() {
    if (!registered_) return;
    if (auto* system = world().FindService<AnimationSystem>()) system->Remove(*this);
    registered_ = false;
}

void ParticleEmitter::Play() {
    // Particles from an earlier Play stay alive and count against maxParticles.
    emitting_ = true;
    burstPending_ = true;
    emitTime_ = 0;
    streamed_ = 0;
    Wake();
}

void ParticleEmitter::Stop() {
    emitting_ = false;
    burstPending_ = false;
}

void ParticleEmitter::Clear() { particles_.clear(); }

void ParticleEmitter::Emit(int count) {
    Spawn(count);
    if (!particles_.empty()) Wake();
}

void ParticleEmitter::Spawn(int count) {
    // With 480 alive of 500, a request for 50 adds 20 and drops the rest. Lowering the limit below
    // the live count makes room negative, so nothing spawns.
    const int room = std::max(0, maxParticles) - static_cast<int>(particles_.size());
    count = std::min(count, room);
    if (count <= 0) return;
    Random& random = world().RandomStream(randomStream);
    const Affine2D m = transform().LocalToWorld();
    const Vec2 origin = worldSpace ? static_cast<Vec2>(m.Apply(Vec3{})) : Vec2{};
    for (int i = 0; i < count; ++i) {
        Particle p;
        // The spread is centred on the angle: 90 with a spread of 60 gives 60 to 120 degrees.
        const float a = (angle + (random.Value() - 0.5f) * spreadAngle) * kDeg2Rad;
        const float v = speed + (random.Value() * 2 - 1) * speedSpread;
        Vec2 direction{std::cos(a), std::sin(a)};
        Vec2 offset = radius > 0 ? random.InsideUnitCircle() * radius : Vec2{};
        if (worldSpace) {
            // The emitter's turn and mirror apply to the direction and the spawn circle.
            direction = m.ApplyVector(direction).Normalized();
            // Not normalised, unlike the direction: the emitter's scale widens the spawn circle
            // but leaves the speed as set.
            offset = m.ApplyVector(offset);
        }
        p.position = origin + offset;
        p.velocity = direction * v;
        // The floor keeps life above zero, since drawing divides age by it.
        p.life = std::max(0.01f, lifetime + (random.Value() * 2 - 1) * lifetimeSpread);
        particles_.push_back(p);
    }
}

void ParticleEmitter::AdvanceAnimation(float deltaTime, float unscaledDeltaTime) {
    const float dt = useUnscaledTime ? unscaledDeltaTime : deltaTime;
    if (dt > 0) {
        // Old particles move and expire before new ones spawn, which frees room under the limit
        // and lets newcomers be drawn first at their starting point.
        for (Particle& p : particles_) {
            p.age += dt;
            p.velocity += gravity * dt;
            p.position += p.velocity * dt;
        }
        std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    }
    if (emitting_) {
        if (burstPending_) {
            burstPending_ = false;
            Spawn(burstCount);
        }
        // Owed from the start rather than summed frame by frame, so rounding never loses one.
        constexpr double kSlack = 1e-4;  // a frame that lands on the end counts as reaching it
        emitTime_ += dt;
        const bool finished = duration > 0 && emitTime_ + kSlack >= duration;
        if (ratePerSecond > 0) {
            // A long frame must not overrun the stream: at 10 per second for 1 second, a jump to
            // 1.3 owes 10 in total, not 13.
            const double streamTime = finished ? duration : emitTime_;
            const auto owed = static_cast<long long>(std::floor(streamTime * ratePerSecond + kSlack));
            if (owed > streamed_) {
                Spawn(static_cast<int>(std::min<long long>(owed - streamed_, maxParticles)));
                // Counts what was owed, not what fitted, so particles refused by the limit are not
                // made up later.
                streamed_ = owed;
            }
        }
        // A pure burst ends after its first advance; a stream with no positive duration runs until
        // Stop.
        if (ratePerSecond <= 0 || finished) emitting_ = false;
    }
    if (!IsAlive()) Sleep();
}

void ParticleEmitter::DrawWorld(Renderer& renderer, const CameraView& view) {
    if (particles_.empty() || drawnInCanvas) return;
    const float ppu = view.PixelsPerUnit();
    const Affine2D m = transform().LocalToWorld();
    // Local sizes follow the emitter's mean scale; fabs allows for mirroring.
    const float localScale = worldSpace ? 1.0f : std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    for (const Particle& p : particles_) {
        const float t = p.life > 0 ? p.age / p.life : 1.0f;
        const Color c = LerpColor(startColor, endColor, t);
        const float size = Mathf::Lerp(startSize, endSize, t) * localScale * ppu;
        if (size <= 0 || c.a <= 0) continue;
        const Vec2 world = worldSpace ? p.position : static_cast<Vec2>(m.Apply(Vec3(p.position)));
        const Vec2 s = view.WorldToScreen(world);
        const Rect rect{s.x - size / 2, s.y - size / 2, size, size};
        if (look.empty()) {
            renderer.FillRect(rect, c);
        } else {
            SpriteDraw sprite;
            sprite.look = look;
            sprite.rect = rect;
            sprite.tint = c;
            renderer.DrawSprite(sprite);
        }
    }
}

}  // namespace engine
