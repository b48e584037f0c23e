/*
 * Overrides the analytics calls so that each first gives MaybeFail the chance to throw, then
 * records itself, then passes on to the base service. That order means an injected failure leaves
 * both the records and the base untouched. The dependency check is scripted separately through its
 * outcome and poll count, and does not go through MaybeFail.
 */
#include "engine/platform/RecordingAnalytics.h"

#include <stdexcept>

namespace engine {

void RecordingAnalytics::MaybeFail(const char* kind) const {
    // The kind must match the text in failingCalls exactly; failCalls overrides that set and makes
    // every kind throw.
    if (failCalls || failingCalls.count(kind) != 0) throw std::runtime_error(std::string("injected analytics failure: ") + kind);
}

std::shared_ptr<AnalyticsService::DependencyCheck> RecordingAnalytics::CheckAndFixDependencies() {
    using State = DependencyCheck::State;
    ++dependencyChecks;
    switch (dependencyOutcome) {
        case DependencyOutcome::Available:
            return std::make_shared<DependencyCheck>(State::Completed, DependencyStatus::Available, dependencyPolls, "");
        case DependencyOutcome::Unavailable:
            return std::make_shared<DependencyCheck>(State::Completed, DependencyStatus::Unavailable, dependencyPolls,
                                                     "scripted: unavailable");
        case DependencyOutcome::Faulted:
            return std::make_shared<DependencyCheck>(State::Faulted, DependencyStatus::Unavailable, dependencyPolls,
                                                     "scripted: faulted");
        case DependencyOutcome::Cancelled:
            return std::make_shared<DependencyCheck>(State::Cancelled, DependencyStatus::Unavailable, dependencyPolls,
                                                     "scripted: cancelled");
    }
    return nullptr;
}

void RecordingAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    MaybeFail("collection");
    ++collectionCalls;
    AnalyticsService::SetAnalyticsCollectionEnabled(enabled);
}

void RecordingAnalytics::SetUserId(const std::string& id) {
    MaybeFail("user_id");
    ++userIdCalls;
    AnalyticsService::SetUserId(id);
}

void RecordingAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    MaybeFail("user_property");
    // Only the latest value of each name is kept, so setting a property twice leaves one entry.
    userProperties[name] = value;
    AnalyticsService::SetUserProperty(name, value);
}

void RecordingAnalytics::SetSessionTimeoutSeconds(std::int64_t seconds) {
    MaybeFail("session_timeout");
    ++sessionTimeoutCalls;
    AnalyticsService::SetSessionTimeoutSeconds(seconds);
}

void RecordingAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    MaybeFail("event");
    // Events logged while collection is off are not recorded, but the call still reaches the base
    // service.
    if (CollectionEnabled()) events.push_back({name, parameters});
    AnalyticsService::LogEvent(name, parameters);
}

// The matches are copies, so later calls to LogEvent do not change a list already returned.
std::vector<RecordingAnalytics::Event> RecordingAnalytics::EventsNamed(const std::string& name) const {
    std::vector<Event> out;
    for (const auto& e : events)
        if (e.name == name) out.push_back(e);
    return out;
}

}  // namespace engine
