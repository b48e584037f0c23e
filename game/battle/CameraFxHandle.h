#pragma once
// The battle camera (a scene singleton on the camera rig). It keeps both
// fighters in view: it heads for their midpoint, zooms out when they are far
// apart, stays inside the arena, can focus on one fighter (optionally in slow
// motion), snaps at once when a move teleports, shakes, and publishes the
// edges of what it sees (the fight space) that limit the fighters' movement.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/SingletonMono.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace game {

class CameraShake;
class MapInfo;

class CameraFxHandle : public SingletonMono<CameraFxHandle> {
public:
    static constexpr float kMaxShakeAmount = 0.7f;
    static constexpr float kArenaMargin = 20;
    // How far inside the view's edge a fighter is kept when the other is out of sight.
    static constexpr float kEdgeInsetX = 5;
    static constexpr float kEdgeInsetY = 20;
    static constexpr float kCameraZ = -30;
    static constexpr float kSlowMotion = 0.5f;
    static constexpr float kTutorialMinZoom = 1.2f;
    static constexpr const char* kRigName = "Main Camera";

    // Scene data: sizes are camera half-heights in world units, smoothing in seconds.
    float orthographicSizeStart = 75;
    float orthographicSizeMin = 90;
    float orthographicSizeMax = 125;
    float smoothChangeSize = 0.35f;
    float smoothShowP1 = 0.6f;
    float smoothMove = 0.15f;
    float smoothMoveP1 = 0.45f;
    // How far the view may show below the ground. The battle scene leaves a
    // band there for the on-screen controls, so they never cover a fighter.
    float groundMargin = kArenaMargin;

    // The fight space: the visible area's edges, world units.
    float top = 0;
    float bottom = 0;
    float right = 0;
    float left = 0;
    // Set by the ultimate and ultra moves while they play: the fighters are held by the arena only.
    bool skipUseFightSpace = false;

    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<CameraShake> shake;
    engine::Transform* trans = nullptr;
    engine::Ref<engine::GameObject> playerP1;
    engine::Ref<engine::GameObject> npcP2;
    bool isInitDone = false;
    float minCamHeight = 0;
    float minCamWidth = 180;
    engine::Ref<MapInfo> mapInfo;
    engine::Vec3 targetPosition{};
    float targetOrthographicSize = 0;
    bool showOnlyP1 = false;
    bool showOnlyP2 = false;
    float zoomSize = 0;
    // Short shakes asked for (hits, strong attacks, skill launches).
    int shortShakes = 0;
    int normalShakes = 0;

    // Starts following two fighters (battle set-up, survival hand-over).
    void SetP(engine::GameObject& p1, engine::GameObject& p2);
    // Both fighters again, at normal speed and the configured sizes.
    void ResetShow();
    // Focus on the player / the opponent; `orthographicSize` > 0 sets the focus size.
    void ShowP1(float orthographicSize, bool slow);
    void ShowP2(float orthographicSize, bool slow);
    // Jumps straight to where the camera is heading (size unchanged).
    void Flash();
    // Charging: 0.3 s at full strength. Hits, strong attacks and skills: 0.15 s at half.
    void ShakeNormal();
    void ShakeShort();

    // Places the fight space by hand (scenes without a following camera).
    void SetFightSpace(engine::Vec2 centre, float halfHeight, float aspect);

    // The size the camera heads for with the fighters at `a` and `b`.
    [[nodiscard]] float TargetSize(engine::Vec2 a, engine::Vec2 b) const;
    // Where it heads for, seen from `cameraAt` with half-height `size`.
    [[nodiscard]] engine::Vec3 TargetPosition(engine::Vec2 a, engine::Vec2 b, engine::Vec2 cameraAt, float size) const;
    [[nodiscard]] float workingMin() const { return workingMin_; }
    [[nodiscard]] float workingMax() const { return workingMax_; }
    // The camera's current half-height.
    [[nodiscard]] float CurrentSize() const;
    // Screen width over height.
    [[nodiscard]] float Aspect() const;

    // The rig of a battle scene: this component on "Main Camera", the camera
    // itself with its shake on a child, at `at`.
    static CameraFxHandle& BuildRig(engine::World& world, engine::Vec3 at);

protected:
    // Puts the battle's side of the fighters' seam in place for this World.
    void Awake() override;
    void LateUpdate() override;

private:
    // The two points the camera frames (both the same fighter while focusing).
    [[nodiscard]] bool FramedPoints(engine::Vec2& a, engine::Vec2& b) const;
    void SetSize(float size);
    void ResetFocus();
    void PublishFightSpace(engine::Vec2 centre, float size);
    float workingMin_ = 0;
    float workingMax_ = 0;
    float sizeVelocity_ = 0;
    engine::Vec3 positionVelocity_{};
    float fallbackSize_ = 0;  // without a camera component
};

}  // namespace game
