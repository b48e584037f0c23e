#pragma once
// The analytics service for tests: records every call in order for
// inspection, scripts the dependency check, and injects failures (a failing
// call throws, as a broken service would). Calls that succeed also reach the
// local service underneath, so a data folder given here gets the JSON lines.
#include <map>
#include <set>

#include "engine/platform/AnalyticsService.h"

namespace engine {

class RecordingAnalytics : public AnalyticsService {
public:
    enum class DependencyOutcome { Available, Unavailable, Faulted, Cancelled };

    struct Event {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
        bool operator==(const Event&) const = default;
    };

    explicit RecordingAnalytics(std::filesystem::path dataDir = {}) : AnalyticsService(std::move(dataDir)) {}

    // The dependency check's scripted end and how many polls read Running first.
    DependencyOutcome dependencyOutcome = DependencyOutcome::Available;
    int dependencyPolls = 0;
    // While set, every call (but the dependency check) throws and records nothing.
    bool failCalls = false;
    // Only these kinds of call throw: "collection", "user_id", "user_property",
    // "session_timeout", "event".
    std::set<std::string> failingCalls;

    std::vector<Event> events;
    std::map<std::string, std::string> userProperties;
    int dependencyChecks = 0;
    int collectionCalls = 0;
    int userIdCalls = 0;
    int sessionTimeoutCalls = 0;

    [[nodiscard]] std::shared_ptr<DependencyCheck> CheckAndFixDependencies() override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserId(const std::string& id) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetSessionTimeoutSeconds(std::int64_t seconds) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) override;

    // Recorded events of that name, in order.
    [[nodiscard]] std::vector<Event> EventsNamed(const std::string& name) const;
    [[nodiscard]] int Count(const std::string& name) const { return static_cast<int>(EventsNamed(name).size()); }

private:
    void MaybeFail(const char* kind) const;
};

}  // namespace engine
