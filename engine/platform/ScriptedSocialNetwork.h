#pragma once
// A test double of the social network: its start-up completes only when the
// test says so, and it counts what it is told.
#include <functional>
#include <vector>

#include "engine/platform/SocialNetwork.h"

namespace engine {

class ScriptedSocialNetwork : public SocialNetwork {
public:
    void Init(std::function<void()> done) override;
    [[nodiscard]] bool IsInitialized() const override { return initialized_; }
    void ActivateApp() override { ++activations_; }

    // Completes the start-up: runs every waiting `done`.
    void CompleteInit();
    [[nodiscard]] int initCalls() const { return initCalls_; }
    [[nodiscard]] int activations() const { return activations_; }

private:
    bool initialized_ = false;
    int initCalls_ = 0;
    int activations_ = 0;
    std::vector<std::function<void()>> waiting_;
};

}  // namespace engine
