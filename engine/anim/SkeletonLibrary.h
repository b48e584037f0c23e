#pragma once
// The World's skeleton files, read once each through Resources
// ("skeletons/NAME" -> assets/skeletons/NAME.json). A missing or malformed
// file is reported once and gives an empty skeleton, never none.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonData.h"

namespace engine {

class World;

class SkeletonLibrary {
public:
    explicit SkeletonLibrary(World& world) : world_(world) {}

    [[nodiscard]] std::shared_ptr<const SkeletonData> Load(std::string_view path);
    // Skeletons made in code (tests, stand-in widgets) under a path of their own.
    void Register(std::string path, std::shared_ptr<const SkeletonData> data);
    void Clear() { cache_.clear(); }

private:
    World& world_;
    std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> cache_;
};

}  // namespace engine
