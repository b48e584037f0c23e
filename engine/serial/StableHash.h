#pragma once
// A text hash that never changes: the same bytes give the same number in every
// run, build and machine, so it can name stored things (notification ids are
// made from their text and later cancelled by the same text).
//
// It is 32-bit FNV-1a over the UTF-8 bytes: start at 2166136261, and for each
// byte xor it in, then multiply by 16777619 (mod 2^32). Changing it would
// orphan every id already stored on players' devices.
#include <cstdint>
#include <string_view>

namespace engine {

[[nodiscard]] std::uint32_t StableHash32(std::string_view text);

}  // namespace engine
