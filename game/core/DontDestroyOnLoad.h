#pragma once
// The start-up object that outlives every scene: at its first step it keeps
// its object across scene loads and starts the social-network service, and
// once that service is ready it reports the application's activation.
#include "engine/core/Component.h"

namespace game::AFramework {

class DontDestroyOnLoad : public engine::Component {
public:
    [[nodiscard]] bool Activated() const { return activated_; }

protected:
    void Start() override;

private:
    bool activated_ = false;
};

}  // namespace game::AFramework
