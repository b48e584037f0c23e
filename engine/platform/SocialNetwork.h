#pragma once
// The social-network service: started once when the game starts, then told
// that the application was activated. The desktop has no such network; its
// local stand-in (LocalSocialNetwork) does the same steps and reports them
// in the log. A World service, installed as world.SetService<SocialNetwork>.
#include <functional>

namespace engine {

class SocialNetwork {
public:
    virtual ~SocialNetwork() = default;
    // Starts the service; `done` runs on the main thread once it is ready
    // (at once when it already is).
    virtual void Init(std::function<void()> done) = 0;
    [[nodiscard]] virtual bool IsInitialized() const = 0;
    // The application came to the front (reported once the service is ready).
    virtual void ActivateApp() = 0;
};

}  // namespace engine
