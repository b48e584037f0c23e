#pragma once
// A World with an arena tagged "MAP" and fighters built by hand: a root with
// the motion controller and a "BODY" child carrying the body box.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "game/battle/CameraFxHandle.h"
#include "game/fighters/FighterLayers.h"
#include "game/fighters/FighterMoveController2D.h"
#include "game/fighters/MapInfo.h"

namespace movement_test {

using namespace game;

struct ArenaBounds {
    float left = -300;
    float right = 300;
    float sky = 300;
    float ground = 0;
};

struct MovementWorld {
    engine::World world;
    engine::World::Scope scope{world};
    MapInfo* map = nullptr;

    MapInfo& MakeArena(ArenaBounds b = {}) {
        engine::GameObject& object = world.CreateObject("Arena");
        object.SetTag(MapInfo::kTag);
        map = &object.AddComponent<MapInfo>();
        map->left = b.left;
        map->right = b.right;
        map->sky = b.sky;
        map->ground = b.ground;
        return *map;
    }

    // A fighter centred at `pos`; the body box has its own size so that tests
    // can tell the live box from the editor's colliderSize.
    FighterMoveController2D& MakeFighter(const std::string& name, engine::Vec2 pos, float gravity,
                                         engine::Vec2 colliderSize = {24, 48}, engine::Vec2 bodySize = {24, 48},
                                         int bodyLayer = FighterLayers::kPlayerBody) {
        engine::World::DeferLifecycle wire(world);
        engine::GameObject& root = world.CreateObject(name);
        root.transform().localPosition = {pos.x, pos.y, 0};
        engine::GameObject& body = world.CreateObject("BODY", &root);
        body.SetLayer(bodyLayer);
        body.AddComponent<engine::BoxCollider2D>(bodySize);
        auto& mover = root.AddComponent<FighterMoveController2D>();
        mover.colliderSize = colliderSize;
        mover.gravity = gravity;
        return mover;
    }

    // The body of an opponent: just a box on the given layer.
    engine::BoxCollider2D& MakeOpponentBody(engine::Vec2 pos, engine::Vec2 size,
                                            int layer = FighterLayers::kNpcBody) {
        engine::GameObject& object = world.CreateObject("OpponentBody");
        object.transform().localPosition = {pos.x, pos.y, 0};
        object.SetLayer(layer);
        return object.AddComponent<engine::BoxCollider2D>(size);
    }

    CameraFxHandle& MakeCamera(float left, float right, float top, float bottom) {
        auto& camera = world.CreateObject("Camera").AddComponent<CameraFxHandle>();
        camera.left = left;
        camera.right = right;
        camera.top = top;
        camera.bottom = bottom;
        return camera;
    }
};

[[nodiscard]] inline engine::Vec2 Pos(const FighterMoveController2D& mover) {
    const engine::Vec3 p = mover.transform().position();
    return {p.x, p.y};
}

inline void Place(FighterMoveController2D& mover, engine::Vec2 pos) {
    mover.transform().SetPosition({pos.x, pos.y, 0});
}

}  // namespace movement_test
