#pragma once
// Marks the root of a tree built from a layout file: which file it came from
// (for the log lines of parts that are missing) and which of its objects the
// layout allows to overlap their siblings.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

class LayoutInstance : public Component {
public:
    std::string path;  // the template's resource path
    std::vector<Ref<GameObject>> mayOverlap;

    [[nodiscard]] bool MayOverlap(const GameObject& object) const;
    // The layout a given object was built from: the nearest LayoutInstance on it or above it.
    [[nodiscard]] static const LayoutInstance* Of(const GameObject& object);
};

}  // namespace engine
