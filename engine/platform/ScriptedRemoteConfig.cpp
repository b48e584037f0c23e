/*
 * Builds fetch jobs whose outcome is fixed from the test's script when the fetch starts, and which
 * wait at a shared gate on the worker before ending. HoldFetches closes the gate; ReleaseFetches
 * opens it for all waiting jobs.
 */
#include "engine/platform/ScriptedRemoteConfig.h"

#include <stdexcept>
#include <utility>

namespace engine {

ScriptedRemoteConfig::ScriptedRemoteConfig(World& world, std::filesystem::path dataDir,
                                           std::function<std::int64_t()> now)
    : RemoteConfigService(world, std::move(dataDir), std::move(now)) {}

ScriptedRemoteConfig::~ScriptedRemoteConfig() { ReleaseFetches(); }  // let a held worker end before the join

void ScriptedRemoteConfig::HoldFetches() {
    std::lock_guard lock(gate_->mutex);
    gate_->held = true;
}

void ScriptedRemoteConfig::ReleaseFetches() {
    {
        std::lock_guard lock(gate_->mutex);
        gate_->held = false;
    }
    gate_->changed.notify_all();
}

std::function<RemoteConfigService::FetchResult()> ScriptedRemoteConfig::MakeFetch() {
    ++fetchCount_;
    FetchResult r;
    switch (outcome) {
        case Outcome::Success:
            // Now() is read here, so a held fetch reports the time it started, not the time it was
            // released.
            r.info = {FetchStatus::Success, FailureReason::None, Now(), 0};
            r.values = serverValues;
            break;
        case Outcome::Throttled:
            r.end = TaskEnd::Faulted;
            r.info = {FetchStatus::Failure, FailureReason::Throttled, 0, throttledUntilTicks};
            break;
        case Outcome::Failure:
            r.end = TaskEnd::Faulted;
            r.info = {FetchStatus::Failure, FailureReason::Error, 0, 0};
            break;
        case Outcome::Pending:
            r.info = {FetchStatus::Pending, FailureReason::None, 0, 0};
            break;
        case Outcome::Cancelled:
            // `info` keeps its defaults, so a cancelled fetch reads as Pending with no reason.
            r.end = TaskEnd::Cancelled;
            break;
        case Outcome::Faulted:
            break;  // the job throws below
    }
    const bool fault = outcome == Outcome::Faulted;
    // The job holds copies and a share of the gate, never `this`, so later script changes or the
    // service's end cannot affect it.
    std::shared_ptr<Gate> gate = gate_;
    return [r = std::move(r), fault, gate]() -> FetchResult {
        {
            std::unique_lock lock(gate->mutex);
            // An open gate passes at once; a spurious wake-up while held goes back to waiting.
            gate->changed.wait(lock, [&] { return !gate->held; });
        }
        if (fault) throw std::runtime_error("scripted fault");
        return r;
    };
}

}  // namespace engine
