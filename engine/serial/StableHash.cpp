/*
 * Runs every byte through one 32-bit state; empty text gives the starting value.
 */
#include "engine/serial/StableHash.h"

namespace engine {

std::uint32_t StableHash32(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        // The cast stops a signed char from sign-extending into the upper bits.
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace engine
