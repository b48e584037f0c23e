#pragma once
// The analytics service: named events with ordered parameters, user
// properties, a user id and a session time-out. This is the local stand-in a
// player runs on the desktop: every call is appended as one JSON line to
// "analytics.jsonl" in the data folder (and flushed), so a run can be read
// back line by line.
//
// Before use a caller starts the dependency check and polls it once a frame
// until it ends; only an Available result means the service may be used.
// Calls may throw when the service cannot take them (a full disk, an injected
// failure); callers that must never fail wrap them.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsValue = std::variant<std::string, std::int64_t, double>;
struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;
    bool operator==(const AnalyticsParameter&) const = default;
};

class AnalyticsService {
public:
    enum class DependencyStatus { Available, Unavailable };

    // The dependency check as a task: polled each frame until it ends.
    class DependencyCheck {
    public:
        enum class State { Running, Completed, Faulted, Cancelled };
        // `polls` is how many polls read Running before one reads the end state.
        DependencyCheck(State end, DependencyStatus status, int polls, std::string detail);
        // One test of the task (a frame's poll); the task may end on it.
        [[nodiscard]] State Poll();
        // The state without polling: Running until the polls are used up.
        [[nodiscard]] State Current() const { return polls_ > 0 ? State::Running : end_; }
        // Meaningful once Completed.
        [[nodiscard]] DependencyStatus Status() const { return status_; }
        [[nodiscard]] const std::string& Detail() const { return detail_; }

    private:
        State end_;
        DependencyStatus status_;
        int polls_;
        std::string detail_;
    };

    // The service's own names for its predefined login event and sign-up
    // method property.
    static constexpr const char* kEventLogin = "login";
    static constexpr const char* kUserPropertySignUpMethod = "sign_up_method";
    static constexpr const char* kFileName = "analytics.jsonl";

    // `dataDir` empty: nothing is written (the calls still succeed).
    explicit AnalyticsService(std::filesystem::path dataDir);
    virtual ~AnalyticsService();
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    // Local: available when the data folder can take the events file.
    [[nodiscard]] virtual std::shared_ptr<DependencyCheck> CheckAndFixDependencies();
    // Off: events are dropped (the switch itself is still written).
    virtual void SetAnalyticsCollectionEnabled(bool enabled);
    virtual void SetUserId(const std::string& id);
    virtual void SetUserProperty(const std::string& name, const std::string& value);
    virtual void SetSessionTimeoutSeconds(std::int64_t seconds);
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {});

    [[nodiscard]] bool CollectionEnabled() const { return collectionEnabled_; }
    [[nodiscard]] const std::string& UserId() const { return userId_; }
    [[nodiscard]] std::int64_t SessionTimeoutSeconds() const { return sessionTimeoutSeconds_; }
    // Where events go; empty when nothing is written.
    [[nodiscard]] std::filesystem::path FilePath() const;

    // One JSON line for an event (also how the file reads).
    [[nodiscard]] static std::string EventLine(const std::string& name, const std::vector<AnalyticsParameter>& parameters,
                                               const std::string& userId);

private:
    // Appends and flushes; throws std::runtime_error when the line cannot be written.
    void Append(const std::string& line);

    std::filesystem::path dataDir_;
    std::ofstream out_;
    bool warned_ = false;
    bool collectionEnabled_ = true;
    std::string userId_;
    std::int64_t sessionTimeoutSeconds_ = 1800;
};

}  // namespace engine
