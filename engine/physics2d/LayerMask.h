#pragma once
// A set of layers (bit n = layer n, 0..31) that a physics query may touch.
// Layer names come from the World's LayerTable.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    std::uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(std::uint32_t bits) : value(bits) {}  // NOLINT: masks are written as numbers too
    constexpr operator std::uint32_t() const { return value; }  // NOLINT

    [[nodiscard]] static constexpr LayerMask All() { return LayerMask{0xFFFFFFFFu}; }
    [[nodiscard]] static constexpr LayerMask None() { return LayerMask{0u}; }
    // Layers outside 0..31 give no bit.
    [[nodiscard]] static constexpr LayerMask Layer(int layer) {
        return layer >= 0 && layer < 32 ? LayerMask{1u << layer} : LayerMask{};
    }
    [[nodiscard]] constexpr bool Contains(int layer) const { return (value & Layer(layer).value) != 0; }

    // By names of the current World's layer table; an unknown name is logged and adds nothing.
    [[nodiscard]] static LayerMask GetMask(std::initializer_list<std::string_view> names);
    // -1 for an unknown name.
    [[nodiscard]] static int NameToLayer(std::string_view name);
    // "" for an unnamed or out-of-range layer.
    [[nodiscard]] static std::string LayerToName(int layer);
};

}  // namespace engine
