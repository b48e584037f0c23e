#pragma once
// The remote-configuration service for tests: the server's values and the
// outcome of the next fetch are scripted, and a fetch can be held on its
// worker thread to check what happens while it runs. Activation, reads and
// the main-thread hand-over are the real service's.
#include <condition_variable>
#include <memory>
#include <mutex>

#include "engine/platform/RemoteConfigService.h"

namespace engine {

class ScriptedRemoteConfig : public RemoteConfigService {
public:
    enum class Outcome { Success, Throttled, Failure, Pending, Cancelled, Faulted };

    // In memory unless `dataDir` is given (then the activated copy is kept there).
    explicit ScriptedRemoteConfig(World& world, std::filesystem::path dataDir = {},
                                  std::function<std::int64_t()> now = {});
    ~ScriptedRemoteConfig() override;

    // What the server holds; used by a successful fetch.
    ConfigValues serverValues;
    // The outcome of every following fetch.
    Outcome outcome = Outcome::Success;
    // For Throttled: the device clock when fetching is allowed again.
    std::int64_t throttledUntilTicks = 0;

    // While held, a started fetch waits on its worker thread (it ends with
    // the outcome scripted when it started, once released).
    void HoldFetches();
    void ReleaseFetches();
    [[nodiscard]] int FetchCount() const { return fetchCount_; }

protected:
    [[nodiscard]] std::function<FetchResult()> MakeFetch() override;

private:
    struct Gate {
        std::mutex mutex;
        std::condition_variable changed;
        bool held = false;
    };
    std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
    int fetchCount_ = 0;
};

}  // namespace engine
