/*
 * Runs the fight camera. In each late update it picks the points to frame, derives a target size
 * and position from them, eases towards both and publishes the resulting view edges as the fight
 * space. SetP must have run first, and following also waits until the loading curtain is told to
 * hide. Focus calls change the showOnly flags, zoomSize and the World's time scale, which take
 * effect in later updates until ResetFocus restores them.
 */
#include "game/battle/CameraFxHandle.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/battle/BattleMatch.h"
#include "game/battle/CameraShake.h"
#include "game/battle/InGameManager.h"
#include "game/battle/TutorialScene.h"
#include "game/fighters/MapInfo.h"

namespace game {

namespace {

constexpr float kDefaultAspect = 16.0f / 9.0f;

bool Fighting() { return InGameManager::Exists() && InGameManager::I().isFighting; }

// The camera starts following once the loading curtain has been told to hide.
bool LoadingHidden() { return InGameManager::Exists() && InGameManager::I().hideLoading; }

}  // namespace

CameraFxHandle& CameraFxHandle::BuildRig(engine::World& world, engine::Vec3 at) {
    engine::GameObject& rig = world.CreateObject(kRigName);
    rig.transform().localPosition = at;
    auto& handle = rig.AddComponent<CameraFxHandle>();
    // The camera and its shake sit on a child, apart from the rig whose position LateUpdate
    // smooths and overwrites.
    engine::GameObject& lens = world.CreateObject("Lens", &rig);
    lens.SetTag("MainCamera");
    lens.AddComponent<engine::Camera>().orthographicSize = handle.orthographicSizeMin;
    lens.AddComponent<CameraShake>().maxShakeAmount = kMaxShakeAmount;
    handle.trans = &rig.transform();
    handle.mainCamera = engine::Ref<engine::Camera>(lens.GetComponent<engine::Camera>());
    handle.shake = engine::Ref<CameraShake>(lens.GetComponent<CameraShake>());
    return handle;
}

// ---------------------------------------------------------------- focus

void CameraFxHandle::ResetFocus() {
    world().SetTimeScale(1);
    showOnlyP1 = false;
    showOnlyP2 = false;
    // The working sizes are copies, so a change to orthographicSizeMin or orthographicSizeMax
    // reaches TargetSize at the next reset.
    workingMin_ = orthographicSizeMin;
    workingMax_ = orthographicSizeMax;
    zoomSize = orthographicSizeStart;
}

void CameraFxHandle::SetP(engine::GameObject& p1, engine::GameObject& p2) {
    mapInfo = engine::Ref<MapInfo>(MapInfo::Find(world()));
    trans = &transform();
    targetPosition = trans->position();
    targetOrthographicSize = orthographicSizeMin;
    ResetFocus();
    engine::Camera* own = GetComponentInChildren<engine::Camera>();
    // A camera under this rig is preferred; the World's main camera serves when the component sits
    // on an object without one.
    mainCamera = engine::Ref<engine::Camera>(own != nullptr ? own : engine::Camera::main(world()));
    shake = engine::Ref<CameraShake>(GetComponentInChildren<CameraShake>());
    // The tutorial frames the fighters a little wider from the next reset on.
    if (TutorialScene::isTutorial()) orthographicSizeMin *= kTutorialMinZoom;
    playerP1 = engine::Ref<engine::GameObject>(&p1);
    npcP2 = engine::Ref<engine::GameObject>(&p2);
    isInitDone = true;
    // Needs mainCamera to be set already, because Aspect reads it: at 16:9, 180 units of width
    // give a height of 101.25.
    minCamHeight = minCamWidth / Aspect();
}

void CameraFxHandle::ResetShow() { ResetFocus(); }

void CameraFxHandle::ShowP1(float orthographicSize, bool slow) {
    if (slow) world().SetTimeScale(kSlowMotion);
    if (orthographicSize > 0) zoomSize = orthographicSize;
    // The two flags exclude each other; with both set, FramedPoints would merely swap the fighters
    // and frame both.
    showOnlyP1 = true;
    showOnlyP2 = false;
}

void CameraFxHandle::ShowP2(float orthographicSize, bool slow) {
    if (slow) world().SetTimeScale(kSlowMotion);
    if (orthographicSize > 0) zoomSize = orthographicSize;
    showOnlyP2 = true;
    showOnlyP1 = false;
}

// ---------------------------------------------------------------- following

bool CameraFxHandle::FramedPoints(engine::Vec2& a, engine::Vec2& b) const {
    // Both fighters are required even while focusing on one; without them the camera holds its
    // place.
    if (!playerP1 || !npcP2) return false;
    const engine::Vec2 player(playerP1->transform().position());
    const engine::Vec2 npc(npcP2->transform().position());
    a = showOnlyP2 ? npc : player;
    b = showOnlyP1 ? player : npc;
    return true;
}

float CameraFxHandle::TargetSize(engine::Vec2 a, engine::Vec2 b) const {
    // While focusing, both points coincide and this test fails, so distance widens the view just
    // when two fighters are framed. With a width limit of 180, fighters 200 apart get the wide
    // size.
    if (std::fabs(b.y - a.y) > minCamHeight || std::fabs(b.x - a.x) > minCamWidth) return workingMax_;
    if (!Fighting() || showOnlyP1) return zoomSize;
    return workingMin_;
}

engine::Vec3 CameraFxHandle::TargetPosition(engine::Vec2 a, engine::Vec2 b, engine::Vec2 cameraAt, float size) const {
    const float s = size;
    const float w = s * Aspect();
    float x = (a.x + b.x) / 2;
    // When b is out of sight, the view is placed so that a stays just inside the edge on its far
    // side from b. With half-width 160, the camera and a at x = 0 and b at 200, x becomes 0 + 160
    // - 5 = 155, and the view starts at -5.
    if (std::fabs(b.x - cameraAt.x) > w) x = a.x > b.x ? a.x - w + kEdgeInsetX : a.x + w - kEdgeInsetX;
    float y = (a.y + b.y) / 2;
    if (std::fabs(b.y - cameraAt.y) > s) y = a.y > b.y ? a.y - s + kEdgeInsetY : a.y + s - kEdgeInsetY;
    // The right and sky limits are applied last, so they win if the view is larger than the arena
    // allows.
    if (const MapInfo* map = mapInfo.get()) {
        if (x - w < map->left - kArenaMargin) x = map->left - kArenaMargin + w;
        if (x + w > map->right + kArenaMargin) x = map->right + kArenaMargin - w;
        // With ground 0, margin 56 and half-height 125, the centre cannot sink below y = 69.
        if (y - s < map->ground - groundMargin) y = map->ground - groundMargin + s;
        if (y + s > map->sky + kArenaMargin) y = map->sky + kArenaMargin - s;
    }
    return {x, y, kCameraZ};
}

void CameraFxHandle::Awake() { BattleMatch::Install(world()); }

void CameraFxHandle::LateUpdate() {
    if (!isInitDone || !LoadingHidden() || trans == nullptr) return;
    engine::Vec2 a, b;
    if (!FramedPoints(a, b)) return;
    const float s = CurrentSize();
    targetOrthographicSize = TargetSize(a, b);
    // Uses the size on screen now and not the target size, so the edge tests match what is visible
    // in this update.
    targetPosition = TargetPosition(a, b, engine::Vec2(trans->position()), s);
    const float dt = world().deltaTime();
    // SmoothDamp keeps its speed in sizeVelocity_ between updates, and the position call does the
    // same with positionVelocity_; resetting them each frame would break the easing.
    const float size = engine::Mathf::SmoothDamp(s, targetOrthographicSize, sizeVelocity_,
                                                 showOnlyP1 ? smoothShowP1 : smoothChangeSize, dt);
    SetSize(size);
    const engine::Vec3 at = engine::Vector3::SmoothDamp(trans->position(), targetPosition, positionVelocity_,
                                                        showOnlyP1 ? smoothMoveP1 : smoothMove, dt);
    trans->SetPosition(at);
    // Publishes the eased values and not the targets, so the fighters' limits follow the view as
    // it moves.
    PublishFightSpace(engine::Vec2(at), size);
}

void CameraFxHandle::Flash() {
    if (trans == nullptr) return;
    engine::Vec2 a, b;
    if (!FramedPoints(a, b)) return;
    targetPosition = TargetPosition(a, b, engine::Vec2(trans->position()), CurrentSize());
    trans->SetPosition(targetPosition);
    // Without this the next SmoothDamp would carry on with the speed from before the jump and
    // drift away from the target.
    positionVelocity_ = {};
}

float CameraFxHandle::CurrentSize() const {
    if (const engine::Camera* camera = mainCamera.get()) return camera->orthographicSize;
    return fallbackSize_ > 0 ? fallbackSize_ : orthographicSizeMin;
}

void CameraFxHandle::SetSize(float size) {
    if (engine::Camera* camera = mainCamera.get()) camera->orthographicSize = size;
    // Recorded even when there is a camera, so CurrentSize goes on from the last size if that
    // camera disappears.
    fallbackSize_ = size;
}

float CameraFxHandle::Aspect() const {
    if (const engine::Camera* camera = mainCamera.get()) return camera->aspect();
    return kDefaultAspect;
}

void CameraFxHandle::PublishFightSpace(engine::Vec2 centre, float size) { SetFightSpace(centre, size, Aspect()); }

void CameraFxHandle::SetFightSpace(engine::Vec2 centre, float halfHeight, float aspect) {
    top = centre.y + halfHeight;
    bottom = centre.y - halfHeight;
    right = centre.x + halfHeight * aspect;
    left = centre.x - halfHeight * aspect;
}

// ---------------------------------------------------------------- shakes

void CameraFxHandle::ShakeNormal() {
    // Counts the request before looking for the shake component, so it is counted even when
    // nothing can shake.
    ++normalShakes;
    if (!shake) shake = engine::Ref<CameraShake>(GetComponentInChildren<CameraShake>());
    if (shake) shake->Shake();
}

void CameraFxHandle::ShakeShort() {
    ++shortShakes;
    // Looks again while the reference is empty, so a shake asked for before SetP can still find
    // its component.
    if (!shake) shake = engine::Ref<CameraShake>(GetComponentInChildren<CameraShake>());
    if (shake) shake->ShakeShort();
}

}  // namespace game
