#pragma once
// The World's clocks. Logic runs at a fixed 1/60 s step in every mode; nothing
// here reads the wall clock.
#include <cstdint>

namespace engine {

struct FrameClock {
    static constexpr float kFixedStep = 1.0f / 60.0f;

    float timeScale = 1.0f;
    float deltaTime = 0.0f;          // the step times the time scale
    float unscaledDeltaTime = 0.0f;  // the step
    double time = 0.0;               // scaled seconds since start
    double unscaledTime = 0.0;       // real seconds since start
    double sceneLoadedAt = 0.0;      // scaled time at the last scene activation
    std::uint64_t frameCount = 0;    // frames begun so far

    [[nodiscard]] float Time() const { return static_cast<float>(time); }
    [[nodiscard]] float RealtimeSinceStartup() const { return static_cast<float>(unscaledTime); }
    [[nodiscard]] float TimeSinceLevelLoad() const { return static_cast<float>(time - sceneLoadedAt); }
};

}  // namespace engine
