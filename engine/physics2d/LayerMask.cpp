#include "engine/physics2d/LayerMask.h"

#include "engine/core/World.h"
#include "engine/physics2d/LayerTable.h"

namespace engine {
namespace {

// Without a World the built-in names still answer (nothing can be renamed then).
LayerTable& TableOfThisThread(LayerTable& fallback) {
    World* world = World::CurrentOrNull();
    return world != nullptr ? world->Service<LayerTable>() : fallback;
}

}  // namespace

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerTable fallback;
    return TableOfThisThread(fallback).GetMask(names);
}

int LayerMask::NameToLayer(std::string_view name) {
    LayerTable fallback;
    return TableOfThisThread(fallback).NameToLayer(name);
}

std::string LayerMask::LayerToName(int layer) {
    LayerTable fallback;
    return TableOfThisThread(fallback).LayerToName(layer);
}

}  // namespace engine
