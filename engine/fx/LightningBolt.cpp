/*
 * Keeps a list of random sideways offsets and lays them along the line between the two ends
 * whenever the points are asked for, so moving ends carry the current shape with them. While
 * enabled, the animation system counts frames and has the offsets rolled anew; drawing only reads
 * them.
 */
#include "engine/fx/LightningBolt.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace engine {

void LightningBolt::OnEnable() {
    Reshape();
    world().Service<AnimationSystem>().Add(*this, CreationIndex());
}

void LightningBolt::OnDisable() {
    if (auto* system = world().FindService<AnimationSystem>()) system->Remove(*this);
}

void LightningBolt::Reshape() {
    // Twelve segments have 11 inner points; a count of one or less leaves none, a straight line.
    const int inner = std::max(1, segments) - 1;
    jags_.assign(static_cast<std::size_t>(inner), 0.0f);
    Random& random = world().RandomStream(randomStream);
    // Each jag keeps 0.6 of the one before: from 0.5, a roll of 0.9 gives 0.3 + 0.9 = 1.2, clamped
    // to 1.
    float drift = 0;
    for (float& j : jags_) {
        // A walk rather than noise, so the bolt wanders instead of buzzing.
        drift = Mathf::Clamp(drift * 0.6f + random.Range(-1.0f, 1.0f), -1.0f, 1.0f);
        j = drift;
    }
    framesSinceReshape_ = 0;
}

Vec2 LightningBolt::StartPosition() const {
    // Read afresh at each call, so the bolt follows the object; with no object the fixed point
    // serves.
    if (GameObject* o = startObject.get()) return o->transform().position();
    return startPoint;
}

Vec2 LightningBolt::EndPosition() const {
    if (GameObject* o = endObject.get()) return o->transform().position();
    return endPoint;
}

std::vector<Vec2> LightningBolt::Points() const {
    const Vec2 a = StartPosition();
    const Vec2 b = EndPosition();
    const Vec2 along = b - a;
    // A quarter turn of the direction: along (3, 4) gives (-4, 3), normalised to (-0.8, 0.6).
    const Vec2 side = Vec2{-along.y, along.x}.Normalized();
    const std::size_t n = jags_.size() + 1;  // segments
    std::vector<Vec2> out;
    out.reserve(n + 1);
    out.push_back(a);
    for (std::size_t i = 0; i < jags_.size(); ++i) {
        const float t = static_cast<float>(i + 1) / static_cast<float>(n);
        const float taper = std::sin(kPi * t);  // pinned at both ends
        out.push_back(a + along * t + side * (jags_[i] * amplitude * taper));
    }
    out.push_back(b);
    return out;
}

void LightningBolt::AdvanceAnimation(float deltaTime, float /*unscaledDeltaTime*/) {
    // Counted in frames, not seconds, so the flicker keeps its look in slow
    // motion; a paused game holds the bolt still.
    if (deltaTime <= 0) return;
    if (jags_.size() + 1 != static_cast<std::size_t>(std::max(1, segments))) {
        Reshape();  // the segment count was changed
        return;
    }
    // With 3, every third unpaused frame reshapes; zero or less reshapes on each one.
    if (++framesSinceReshape_ >= std::max(1, framesPerReshape)) Reshape();
}

void LightningBolt::DrawWorld(Renderer& renderer, const CameraView& view) {
    const std::vector<Vec2> pts = Points();
    const float ppu = view.PixelsPerUnit();
    std::vector<Vec2> screen;
    screen.reserve(pts.size());
    for (Vec2 p : pts) screen.push_back(view.WorldToScreen(p));
    // The whole glow goes down before any core; in one shared loop, each segment's glow would
    // cover the end of the previous core. Widths stay at least one pixel, so a distant bolt
    // doesn't vanish.
    for (std::size_t i = 0; i + 1 < screen.size(); ++i)
        renderer.DrawLine(screen[i], screen[i + 1], std::max(1.0f, glowWidth * ppu), glowColor);
    for (std::size_t i = 0; i + 1 < screen.size(); ++i)
        renderer.DrawLine(screen[i], screen[i + 1], std::max(1.0f, width * ppu), color);
}

}  // namespace engine
