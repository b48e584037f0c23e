#pragma once
// A sound held in memory: mono samples in -1..1 at a sample rate.
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip() = default;
    AudioClip(std::string name, int sampleRate, std::vector<float> samples)
        : name_(std::move(name)), sampleRate_(sampleRate > 0 ? sampleRate : 1), samples_(std::move(samples)) {}

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] int sampleRate() const { return sampleRate_; }
    [[nodiscard]] const std::vector<float>& samples() const { return samples_; }
    [[nodiscard]] std::size_t sampleCount() const { return samples_.size(); }
    // Seconds at normal pitch.
    [[nodiscard]] float length() const { return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_); }

private:
    std::string name_;
    int sampleRate_ = 22050;
    std::vector<float> samples_;
};

}  // namespace engine
