/*
 * Keeps one shared copy of the data for each path, going to the World's resources only when the
 * path is not yet in the map.
 */
#include "engine/anim/SkeletonLibrary.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"

namespace engine {

std::shared_ptr<const SkeletonData> SkeletonLibrary::Load(std::string_view path) {
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    std::shared_ptr<const SkeletonData> data;
    if (auto json = world_.Service<Resources>().Load<JsonAsset>(path)) {
        data = SkeletonData::FromJson(json->json, std::string(path));
    } else {
        LogError("[Skeleton] " + std::string(path) + ": no readable skeleton file; it has no animations");
        auto empty = std::make_shared<SkeletonData>();
        empty->name = std::string(path);
        data = std::move(empty);
    }
    // The empty result is kept too, so a missing file is not looked for again until Clear.
    cache_.emplace(std::string(path), data);
    return data;
}

void SkeletonLibrary::Register(std::string path, std::shared_ptr<const SkeletonData> data) {
    // Replaces an earlier entry; whoever holds the old data keeps it.
    cache_[std::move(path)] = std::move(data);
}

}  // namespace engine
