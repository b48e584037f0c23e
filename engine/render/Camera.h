#pragma once
// An orthographic camera. Its position is its object's transform; it draws
// the layers in its culling mask into its viewport (normalised x, y, width,
// height with y from the bottom, as the game's scene data gives them) of the
// screen, or of a named render texture. Cameras draw in order of depth.
// Screen points are pixels with the origin at the top left, as PointerInput
// reports them.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/WorldDrawable.h"

namespace engine {

class World;

enum class CameraClear { SolidColor, Nothing };

class Camera : public Component {
public:
    float orthographicSize = 5;  // half the viewport height in world units
    Color backgroundColor = Color::FromBytes(49, 77, 121);
    CameraClear clearFlags = CameraClear::SolidColor;
    float depth = 0;
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    Rect viewport{0, 0, 1, 1};
    // Non-empty: draws into the render texture of this name, of this size.
    std::string targetTexture;
    int targetWidth = 512;
    int targetHeight = 512;

    // The size of what it draws into: the screen or its render texture.
    [[nodiscard]] Vec2 TargetSize() const;
    // Its viewport in target pixels, top-left origin.
    [[nodiscard]] Rect PixelRect() const;
    [[nodiscard]] CameraView View() const;
    [[nodiscard]] float aspect() const;
    [[nodiscard]] bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u) != 0; }

    // z: the world z minus the camera's (the distance in front of it).
    [[nodiscard]] Vec3 WorldToScreenPoint(Vec3 world) const;
    // z of the result: the camera's z plus the given z.
    [[nodiscard]] Vec3 ScreenToWorldPoint(Vec3 screen) const;

    // The camera tagged "MainCamera", else the first enabled camera; null when none.
    [[nodiscard]] static Camera* main(World& world);
    [[nodiscard]] static Camera* main();
};

}  // namespace engine
