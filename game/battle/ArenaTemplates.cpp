/*
 * Turns the arena files into templates and builds arena objects from them. Registration scans the
 * asset folder and keeps a path and a name per file; the data itself is loaded when a template
 * runs, so an unreadable file shows up at that point and not at the scan. Building copies the
 * bounds and spawn points into the arena's MapInfo, then creates a child per layer with its shapes
 * beneath it, adding motion components where the data asks for them.
 */
#include "game/battle/ArenaTemplates.h"

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/battle/ArenaData.h"
#include "game/battle/FollowCamera.h"
#include "game/battle/MapInfo.h"
#include "game/battle/Parallax.h"
#include "game/battle/Rotate.h"
#include "game/battle/ScrollTexture.h"

namespace game {

engine::GameObject& BuildArena(engine::World& world, const ArenaData& data, const std::string& name) {
    engine::GameObject& arena = world.CreateObject(name);
    arena.SetTag(MapInfo::kTag);
    auto& map = arena.AddComponent<MapInfo>();
    map.left = data.left;
    map.right = data.right;
    map.sky = data.sky;
    map.ground = data.ground;
    map.p1SpawmPoint = data.p1SpawmPoint;
    map.p2SpawmPoint = data.p2SpawmPoint;
    engine::GameObject& background = world.CreateObject("Background", &arena);
    int order = kBackgroundOrder;
    for (const ArenaLayer& layer : data.layers) {
        engine::GameObject& layerObject = world.CreateObject(layer.name, &background);
        // A layer drifts with the battle camera by what its parallax leaves out.
        if (layer.parallax != 1) layerObject.AddComponent<FollowCamera>(1 - layer.parallax);
        for (const ArenaShape& shape : layer.shapes) {
            engine::GameObject& piece = world.CreateObject("Shape", &layerObject);
            piece.transform().localPosition = {shape.position.x, shape.position.y, 0};
            piece.transform().localRotationZ = shape.rotation;
            auto& sprite = piece.AddComponent<engine::SpriteRenderer>(shape.look, shape.size);
            sprite.color = shape.color;
            // Shapes of one layer draw in their order, every layer over the one behind it.
            sprite.sortingOrder = order;
            if (shape.scroll != 0) piece.AddComponent<ScrollTexture>(shape.scroll);
            if (shape.parallaxSpeed != 0) piece.AddComponent<Parallax>(shape.parallaxSpeed);
            if (shape.spin) piece.AddComponent<Rotate>();
        }
        // Raised once per layer and not per shape: four layers take orders -100 to -97, however
        // many shapes they hold.
        ++order;
    }
    return arena;
}

void RegisterArenaTemplates(engine::World& world) {
    auto& resources = world.Service<engine::Resources>();
    const std::filesystem::path folder = resources.AssetRoot() / kArenaFolder;
    std::error_code error;
    // The error_code overload reports a missing or unreadable folder as false instead of throwing,
    // so the game goes on without arena templates.
    if (!std::filesystem::is_directory(folder, error)) {
        engine::LogError("[Battle] no arena folder " + folder.string() + "; battles have no arena");
        return;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        // kArenaFolder already ends in a slash and the stem drops the extension, so "Map/x.json"
        // is registered as "Map/x".
        const std::string path = std::string(kArenaFolder) + name;
        // Path and name are captured by value, because the template runs after this iteration's
        // strings are gone.
        resources.RegisterTemplate(path, [path, name](engine::World& w) -> engine::GameObject& {
            auto data = w.Service<engine::Resources>().Load<ArenaData>(path);
            if (!data) {
                engine::LogError("[Battle] the arena " + path + " cannot be read; a plain arena stands in");
                // A default ArenaData has bounds -300 to 300, sky 300, ground 0 and no layers, so
                // the fight still gets its limits and spawn points.
                return BuildArena(w, ArenaData{}, name);
            }
            return BuildArena(w, *data, name);
        });
    }
}

}  // namespace game
