/*
 * Turns a name and a kind into samples by arithmetic alone. GuessKind picks a kind from words
 * found in the name, and Generate seeds a Noise from the name's hash and hands it to the generator
 * for that kind. The generators draw their parameters from it and fill a buffer, which is then
 * scaled to a peak chosen per kind and, for sounds not meant to loop, faded at the ends. The draws
 * share one running state, so adding, removing or reordering one changes the sound that existing
 * names give.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/serial/StableHash.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kRate = static_cast<float>(ClipSynth::kSampleRate);

// A tiny generator of our own (xorshift32), so the sounds never change with a
// library's random engine.
class Noise {
public:
    // Xorshift can never leave a state of zero, so a zero seed is replaced by a non-zero constant.
    explicit Noise(std::uint32_t seed) : s_(seed != 0 ? seed : 0x9E3779B9u) {}
    std::uint32_t Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    // -1..1
    float Sample() { return static_cast<float>(Next() >> 8) / 8388607.5f - 1.0f; }
    // lo..hi
    float Range(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(Next() >> 8) / 16777216.0f; }
    // Gives 0 to count - 1; count must be positive, as it is the divisor.
    int Pick(int count) { return static_cast<int>(Next() % static_cast<std::uint32_t>(count)); }

private:
    std::uint32_t s_;
};

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char matters because tolower is undefined for negative values other
    // than EOF, which a signed char can hold.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool HasAny(const std::string& text, std::initializer_list<std::string_view> words) {
    return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return text.find(w) != std::string::npos; });
}

// Rounds down to whole samples: 0.25 s is 5512.5 and gives 5512.
std::size_t Samples(float seconds) { return static_cast<std::size_t>(seconds * kRate); }

void Normalise(std::vector<float>& s, float peak) {
    float max = 0;
    for (float v : s) max = std::max(max, std::fabs(v));
    // A silent or empty buffer has no peak to scale from, and dividing by it would fill the
    // samples with NaN.
    if (max <= 0) return;
    for (float& v : s) v *= peak / max;
}

// Short fades at both ends so no clip clicks when it starts or stops.
void Edges(std::vector<float>& s) {
    // At most 64 samples, about 3 ms, and never more than half the clip, so the two fades cannot
    // overlap. A clip of 0 or 1 samples gives n = 0 and is left alone.
    const std::size_t n = std::min<std::size_t>(s.size() / 2, 64);
    for (std::size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

std::vector<float> Blip(Noise& r) {
    const float len = r.Range(0.06f, 0.14f);
    const float f0 = r.Range(520, 1500);
    const float f1 = f0 * r.Range(0.6f, 1.8f);
    const bool square = r.Pick(2) == 0;
    const bool twoTone = r.Pick(3) == 0;
    // Two-tone blips hold two notes of 0.8 len each. With len 0.1 s the clip lasts 0.16 s, the
    // second note starts at 0.08 s, and at 0.12 s its progress u is 0.5.
    std::vector<float> s(Samples(twoTone ? len * 1.6f : len));
    float phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const bool second = twoTone && t > len * 0.8f;
        const float u = second ? (t - len * 0.8f) / (len * 0.8f) : t / len;
        const float f = second ? f1 * 1.25f : f0 + (f1 - f0) * std::min(u, 1.0f);
        // The phase is accumulated rather than computed as frequency times time, so the wave stays
        // continuous while the pitch glides.
        phase += kTwoPi * f / kRate;
        const float wave = square ? (std::sin(phase) >= 0 ? 0.6f : -0.6f) : std::sin(phase);
        s[i] = wave * std::exp(-4.0f * std::min(u, 1.0f));
    }
    return s;
}

std::vector<float> Hit(Noise& r) {
    const float len = r.Range(0.14f, 0.3f);
    const float thump = r.Range(70, 190);
    const float crack = r.Range(0.3f, 0.8f);
    const float decay = r.Range(14, 30);
    std::vector<float> s(Samples(len));
    float phase = 0, low = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The thump starts at three times its base pitch and drops quickly: a 100 Hz thump begins
        // at 300 Hz and is near 174 Hz after 25 ms.
        phase += kTwoPi * thump * (1.0f + 2.0f * std::exp(-t * 40)) / kRate;
        // A one-pole low-pass filter: low moves a fraction crack of the way towards each noise
        // sample, so a larger crack lets more high frequencies through.
        low += (r.Sample() - low) * crack;
        s[i] = (0.8f * std::sin(phase) + low) * std::exp(-t * decay);
    }
    return s;
}

std::vector<float> Whoosh(Noise& r) {
    const float len = r.Range(0.25f, 0.5f);
    const float c0 = r.Range(0.02f, 0.08f);
    const float c1 = r.Range(0.15f, 0.5f);
    std::vector<float> s(Samples(len));
    float a = 0, b = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(s.size());
        // The filter opens from c0 to c1 at mid-clip and closes again. The same half sine shapes
        // the loudness below, so the sound is brightest where it is loudest.
        const float cutoff = c0 + (c1 - c0) * std::sin(u * 3.14159f);
        a += (r.Sample() - a) * cutoff;
        b += (a - b) * cutoff;
        s[i] = b * std::sin(u * 3.14159f);
    }
    return s;
}

std::vector<float> Explosion(Noise& r) {
    const float len = r.Range(0.6f, 1.2f);
    const float rumble = r.Range(40, 90);
    const float cutoff = r.Range(0.04f, 0.12f);
    std::vector<float> s(Samples(len));
    float low = 0, phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        low += (r.Sample() - low) * cutoff;
        phase += kTwoPi * rumble * (1.0f - 0.4f * t / len) / kRate;
        const float attack = std::min(1.0f, t / 0.01f);
        // Dividing by len makes the decay reach exp(-4), about 0.02, at the end whatever the
        // length. The noise is boosted because the low cutoff removes much of its level.
        s[i] = attack * (2.5f * low + 0.5f * std::sin(phase)) * std::exp(-t * 4.0f / len);
    }
    return s;
}

// Whole cycles of the tone fit the clip, so it loops seamlessly.
std::vector<float> Charge(Noise& r) {
    const int cycles = 110 + r.Pick(120);
    const float vibrato = static_cast<float>(2 + r.Pick(5));  // whole periods per second
    const std::size_t n = Samples(1.0f);
    std::vector<float> s(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(n);
        const float phase = u * static_cast<float>(cycles);
        const float saw = 2.0f * (phase - std::floor(phase)) - 1.0f;
        const float wobble = 0.75f + 0.25f * std::sin(kTwoPi * vibrato * u);
        // The saw, its octave sine and the wobble each complete a whole number of periods over the
        // clip, so the sample after the last would equal the first. A fractional cycle count or
        // vibrato would break the loop.
        s[i] = (0.5f * saw + 0.5f * std::sin(kTwoPi * phase * 2.0f)) * wobble;
    }
    return s;
}

// Twelve semitones double the frequency: 0 is 440 Hz, 12 is 880 Hz and -12 is 220 Hz.
float NoteHz(int semitonesFromA4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f); }

// Four bars of eighth notes over a bass line; every note ends silent, so the
// end meets the start cleanly when it loops.
std::vector<float> Tune(Noise& r) {
    static constexpr std::array<int, 5> kPentatonic = {0, 2, 4, 7, 9};
    static constexpr std::array<int, 5> kMinorPentatonic = {0, 3, 5, 7, 10};
    const bool minor = r.Pick(2) == 0;
    const auto& scale = minor ? kMinorPentatonic : kPentatonic;
    const int root = -12 + r.Pick(12);  // around A3..G#4
    const float bpm = static_cast<float>(96 + 4 * r.Pick(11));
    // An eighth note is half a beat, hence 30 / bpm seconds. At 120 bpm that is 0.25 s or 5512
    // samples, and the 32 notes last about 8 s.
    const std::size_t eighth = Samples(30.0f / bpm);
    const int notes = 32;
    const bool squareLead = r.Pick(2) == 0;
    std::vector<float> s(eighth * static_cast<std::size_t>(notes));
    int degree = r.Pick(5);
    for (int k = 0; k < notes; ++k) {
        // The melody wanders at most two scale steps per note within two octaves. It moves on
        // rests too, since the rest is drawn afterwards.
        degree = std::clamp(degree + r.Pick(5) - 2, 0, 9);
        const bool rest = r.Pick(6) == 0;
        // The remainder picks the scale note and the quotient the octave: degree 7 in the major
        // scale with root -12 gives -12 + 4 + 12 = 4, about 554 Hz.
        const int semis = root + scale[static_cast<std::size_t>(degree % 5)] + 12 * (degree / 5);
        const float lead = NoteHz(semis);
        const int bar = k / 8;
        // Two octaves below the root, raised by a fifth in the second and fourth bars: root -12
        // gives 55 Hz, then about 82 Hz.
        const float bass = NoteHz(root - 24 + ((bar % 2 == 1) ? 7 : 0));
        for (std::size_t i = 0; i < eighth; ++i) {
            const std::size_t at = static_cast<std::size_t>(k) * eighth + i;
            const float t = static_cast<float>(i) / kRate;
            const float u = static_cast<float>(i) / static_cast<float>(eighth);
            // Rises over the first fortieth of the note, which avoids a click, then falls in a
            // straight line to silence.
            const float env = std::min(1.0f, u * 40.0f) * (1.0f - u);
            float v = 0;
            if (!rest) {
                const float ph = kTwoPi * lead * t;
                v += 0.45f * env * (squareLead ? (std::sin(ph) >= 0 ? 0.5f : -0.5f) : std::sin(ph));
            }
            // The bass note spans two eighths: a quarter note on every beat.
            const std::size_t inBeat = static_cast<std::size_t>(k % 2) * eighth + i;
            const float bu = static_cast<float>(inBeat) / static_cast<float>(2 * eighth);
            const float benv = std::min(1.0f, bu * 40.0f) * (1.0f - bu);
            v += 0.35f * benv * std::sin(kTwoPi * bass * static_cast<float>(inBeat) / kRate);
            s[at] = v;
        }
    }
    return s;
}

}  // namespace

ClipKind ClipSynth::GuessKind(std::string_view name) {
    const std::string n = Lower(name);
    // The tests match substrings and the first match wins, so their order decides mixed names:
    // "final_hit" is an Explosion, not a Hit. Short words reach far, as "knockout" contains "ko".
    if (HasAny(n, {"music", "bgm", "track", "theme", "tune"})) return ClipKind::Tune;
    if (HasAny(n, {"charge", "loop", "hum"})) return ClipKind::Charge;
    if (HasAny(n, {"explo", "final", "launch", "transform", "smash", "ultimate", "ultra", "skill", "boom", "ko"}))
        return ClipKind::Explosion;
    if (HasAny(n, {"hit", "atk", "attack", "punch", "kick", "counter", "block", "impact"})) return ClipKind::Hit;
    if (HasAny(n, {"teleport", "jump", "dash", "whoosh", "swing", "spin", "woosh"})) return ClipKind::Whoosh;
    return ClipKind::Blip;
}

AudioClip ClipSynth::Generate(std::string_view name, ClipKind kind) {
    // The kind is mixed into the seed, so one name made as two kinds differs too.
    Noise r(StableHash32(name) ^ (0x85EBCA6Bu * (static_cast<std::uint32_t>(kind) + 1)));
    std::vector<float> s;
    float peak = 0.8f;
    switch (kind) {
        case ClipKind::Blip: s = Blip(r); peak = 0.6f; break;
        case ClipKind::Hit: s = Hit(r); break;
        case ClipKind::Whoosh: s = Whoosh(r); peak = 0.6f; break;
        case ClipKind::Explosion: s = Explosion(r); peak = 0.9f; break;
        case ClipKind::Charge: s = Charge(r); peak = 0.4f; break;
        case ClipKind::Tune: s = Tune(r); peak = 0.5f; break;
    }
    Normalise(s, peak);
    // Looping kinds skip the fades, which would be heard as a dip at each repeat. Fading after
    // scaling can only lower samples, so the peak still holds.
    if (kind != ClipKind::Charge && kind != ClipKind::Tune) Edges(s);
    return AudioClip(std::string(name), kSampleRate, std::move(s));
}

}  // namespace engine
