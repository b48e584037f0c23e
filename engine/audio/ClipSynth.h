#pragma once
// Placeholder sounds made from their names. The game ships no recordings, so
// every sound and music track it asks for is synthesised: blips for the
// interface, hits, whooshes, explosions and a charge hum for the fighters, a
// short looping tune per music track. The same name always gives the same
// samples (they derive from a stable hash of it) and different names give
// audibly different ones.
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class ClipKind { Blip, Hit, Whoosh, Explosion, Charge, Tune };

class ClipSynth {
public:
    static constexpr int kSampleRate = 22050;

    // The kind a name suggests ("music_BATTLE" a tune, "HIT_2" a hit,
    // "TELEPORT" a whoosh, "CLICK" a blip...); case does not matter.
    [[nodiscard]] static ClipKind GuessKind(std::string_view name);
    [[nodiscard]] static AudioClip Generate(std::string_view name, ClipKind kind);
    [[nodiscard]] static AudioClip Generate(std::string_view name) { return Generate(name, GuessKind(name)); }
};

}  // namespace engine
