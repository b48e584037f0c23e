#pragma once
// Particles inside the interface. The emitter on the same object runs as it
// always does, in its own local space (rect pixels, y up); this graphic draws
// its particles through the canvas, where a world camera would place them
// wrongly, and the emitter then draws nothing itself. Decoration: it never
// catches the pointer.
#include "engine/ui/Graphic.h"

namespace engine {

class ParticleEmitter;

class ParticleGraphic : public Graphic {
public:
    void DrawUi(Renderer& renderer, const DrawState& state) override;
    [[nodiscard]] bool HitTest(Vec2 /*localPoint*/) const override { return false; }

protected:
    void Awake() override;

private:
    ParticleEmitter* Emitter();
};

}  // namespace engine
