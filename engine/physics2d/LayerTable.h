#pragma once
// The names of the 32 layers (a World service). Starts with the engine's
// built-in names; the game names its own layers at start-up.
#include <array>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>

#include "engine/physics2d/LayerMask.h"

namespace engine {

class LayerTable {
public:
    static constexpr int kLayerCount = 32;

    // 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
    LayerTable();

    // An out-of-range layer is logged and ignored; an empty name clears the layer.
    void SetLayerName(int layer, std::string name);
    [[nodiscard]] int NameToLayer(std::string_view name) const;
    [[nodiscard]] std::string LayerToName(int layer) const;
    // Each unknown name is logged once per table.
    [[nodiscard]] LayerMask GetMask(std::initializer_list<std::string_view> names);

private:
    std::array<std::string, kLayerCount> names_;
    std::set<std::string, std::less<>> reportedUnknown_;
};

}  // namespace engine
