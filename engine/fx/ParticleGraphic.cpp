/*
 * Draws the particles of the emitter on the same object through the canvas transform, tinted by
 * the graphic's own colour and alpha. Awake switches that emitter to local space and stops its
 * world drawing, so the particles appear once; the emitter still spawns and moves them.
 */
#include "engine/fx/ParticleGraphic.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/render/Renderer.h"

namespace engine {

void ParticleGraphic::Awake() {
    Graphic::Awake();
    raycastTarget = false;
    if (ParticleEmitter* emitter = Emitter()) {
        emitter->worldSpace = false;  // the canvas maps the emitter's own space only
        emitter->drawnInCanvas = true;
    }
}

ParticleEmitter* ParticleGraphic::Emitter() { return gameObject().GetComponent<ParticleEmitter>(); }

void ParticleGraphic::DrawUi(Renderer& renderer, const DrawState& state) {
    // Looked up at each draw, so no pointer outlives a removed emitter.
    ParticleEmitter* emitter = Emitter();
    if (emitter == nullptr || emitter->particles().empty()) return;
    const Affine2D& m = state.toScreen;
    // Particles stay square under an uneven canvas scale by using its mean: 2 across and 0.5 up
    // give 1.
    const float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    const Color tint = DrawColor(state.alpha);
    for (const ParticleEmitter::Particle& p : emitter->particles()) {
        const float t = p.life > 0 ? p.age / p.life : 1.0f;
        const Color c = LerpColor(emitter->startColor, emitter->endColor, t) * tint;
        const float size = (emitter->startSize + (emitter->endSize - emitter->startSize) * t) * scale;
        if (size <= 0 || c.a <= 0) continue;
        const Vec3 s = m.Apply(Vec3(p.position));
        const Rect rect{s.x - size / 2, s.y - size / 2, size, size};
        if (emitter->look.empty()) {
            renderer.FillRect(rect, c);
            continue;
        }
        SpriteDraw sprite;
        sprite.look = emitter->look;
        sprite.rect = rect;
        sprite.tint = c;
        renderer.DrawSprite(sprite);
    }
}

}  // namespace engine
