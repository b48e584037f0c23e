#pragma once
// The desktop's social network: ready as soon as it is started, and every
// report it is given goes to the log, so a player can see it happen.
#include "engine/platform/SocialNetwork.h"

namespace engine {

class LocalSocialNetwork : public SocialNetwork {
public:
    void Init(std::function<void()> done) override;
    [[nodiscard]] bool IsInitialized() const override { return initialized_; }
    void ActivateApp() override;
    [[nodiscard]] int activations() const { return activations_; }

private:
    bool initialized_ = false;
    int activations_ = 0;
};

}  // namespace engine
