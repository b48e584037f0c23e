/*
 * Translates between layer numbers and names and turns lists of names into masks. Names are looked
 * up at the time of the call, so a later rename does not change masks already made.
 */
#include "engine/physics2d/LayerTable.h"

#include "engine/core/Log.h"

namespace engine {

LayerTable::LayerTable() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

void LayerTable::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        LogWarning("[Physics2D] layer " + std::to_string(layer) + " is outside 0..31; \"" + name +
                   "\" not named");
        return;
    }
    names_[static_cast<std::size_t>(layer)] = std::move(name);
}

int LayerTable::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them,
    // layer 3 in a new table.
    if (name.empty()) return -1;
    // Nothing stops two layers sharing a name; the lowest number wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (names_[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string LayerTable::LayerToName(int layer) const {
    return layer >= 0 && layer < kLayerCount ? names_[static_cast<std::size_t>(layer)] : std::string{};
}

LayerMask LayerTable::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer >= 0) {
            mask.value |= LayerMask::Layer(layer).value;
        } else if (reportedUnknown_.insert(std::string(name)).second) {
            LogWarning("[Physics2D] no layer named \"" + std::string(name) + "\"");
        }
    }
    return mask;
}

}  // namespace engine
