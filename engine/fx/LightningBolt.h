#pragma once
// A jagged bolt between two points (or two objects), redrawn in a new shape
// every few frames; a pale core over a wider glow. Switch it on and off with
// the component's enabled flag. The shape follows moving ends between
// reshapes, and comes from a named World random stream.
#include <string>
#include <vector>

#include "engine/anim/Animated.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/WorldDrawable.h"

namespace engine {

class LightningBolt : public WorldDrawable, public Animated {
public:
    Vec3 startPoint{}, endPoint{};    // world units, unless the objects below are set
    Ref<GameObject> startObject, endObject;
    int segments = 12;
    float amplitude = 0.25f;          // the largest sideways jag, world units
    int framesPerReshape = 3;
    float width = 0.05f, glowWidth = 0.18f;
    Color color{0.85f, 0.92f, 1.0f, 1.0f};
    Color glowColor{0.45f, 0.6f, 1.0f, 0.35f};
    std::string randomStream = "fx.lightning";

    // A new shape now.
    void Reshape();
    // The bolt's points now, world units, from start to end.
    [[nodiscard]] std::vector<Vec2> Points() const;
    [[nodiscard]] Vec2 StartPosition() const;
    [[nodiscard]] Vec2 EndPosition() const;

    void AdvanceAnimation(float deltaTime, float unscaledDeltaTime) override;
    void DrawWorld(Renderer& renderer, const CameraView& view) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<float> jags_;  // sideways offsets of the inner points, in units of `amplitude`
    int framesSinceReshape_ = 0;
};

}  // namespace engine
