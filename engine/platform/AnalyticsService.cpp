/*
 * Turns settings and events into JSON lines and appends them to one file through Append, the
 * single place that writes. The dependency check opens the same stream that Append reuses, and
 * Append opens it itself when no check has run. Setters that keep a value store it before they
 * write, so a throw from Append leaves the new value in memory.
 */
#include "engine/platform/AnalyticsService.h"

#include <stdexcept>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

using OrderedJson = nlohmann::ordered_json;

// An indent of -1 keeps the JSON on one line, and the replace handler swaps invalid UTF-8 for
// U+FFFD where the default handler would throw.
std::string Dump(const OrderedJson& j) { return j.dump(-1, ' ', false, OrderedJson::error_handler_t::replace); }

}  // namespace

// An end state of Running would keep a caller polling for ever, so it becomes Completed; a
// negative poll count becomes 0.
AnalyticsService::DependencyCheck::DependencyCheck(State end, DependencyStatus status, int polls, std::string detail)
    : end_(end == State::Running ? State::Completed : end), status_(status), polls_(polls < 0 ? 0 : polls),
      detail_(std::move(detail)) {}

// With polls_ at 2, two calls return Running and the third returns the end state, while Current
// already reads the end state after the second.
AnalyticsService::DependencyCheck::State AnalyticsService::DependencyCheck::Poll() {
    if (polls_ > 0) {
        --polls_;
        return State::Running;
    }
    return end_;
}

AnalyticsService::AnalyticsService(fs::path dataDir) : dataDir_(std::move(dataDir)) {}

AnalyticsService::~AnalyticsService() = default;

fs::path AnalyticsService::FilePath() const { return dataDir_.empty() ? fs::path{} : dataDir_ / kFileName; }

std::shared_ptr<AnalyticsService::DependencyCheck> AnalyticsService::CheckAndFixDependencies() {
    using State = DependencyCheck::State;
    if (dataDir_.empty()) return std::make_shared<DependencyCheck>(State::Completed, DependencyStatus::Available, 0, "");
    std::error_code ec;
    // The error code is not checked because a folder that cannot be made shows up as a failed open
    // below.
    fs::create_directories(dataDir_, ec);
    if (!out_.is_open()) out_.open(FilePath(), std::ios::app | std::ios::binary);
    if (!out_) {
        return std::make_shared<DependencyCheck>(State::Completed, DependencyStatus::Unavailable, 0,
                                                 "cannot open " + FilePath().string() + " for appending");
    }
    return std::make_shared<DependencyCheck>(State::Completed, DependencyStatus::Available, 0, "");
}

void AnalyticsService::Append(const std::string& line) {
    if (dataDir_.empty()) return;
    if (!out_.is_open()) {
        std::error_code ec;
        fs::create_directories(dataDir_, ec);
        out_.open(FilePath(), std::ios::app | std::ios::binary);
    }
    if (out_) {
        out_ << line << '\n';
        out_.flush();
    }
    if (!out_) {
        if (!warned_) LogWarning("[AnalyticsService] cannot write to " + FilePath().string() + "; events are lost");
        warned_ = true;
        // Closing and clearing lets the next call open the file afresh, so writing can resume once
        // the cause is gone; the warning is still logged once per service.
        out_.close();
        out_.clear();
        throw std::runtime_error("analytics file not writable");
    }
}

void AnalyticsService::SetAnalyticsCollectionEnabled(bool enabled) {
    collectionEnabled_ = enabled;
    Append(Dump(OrderedJson{{"kind", "collection"}, {"enabled", enabled}}));
}

void AnalyticsService::SetUserId(const std::string& id) {
    userId_ = id;
    Append(Dump(OrderedJson{{"kind", "user_id"}, {"value", id}}));
}

void AnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    Append(Dump(OrderedJson{{"kind", "user_property"}, {"name", name}, {"value", value}}));
}

void AnalyticsService::SetSessionTimeoutSeconds(std::int64_t seconds) {
    sessionTimeoutSeconds_ = seconds;
    Append(Dump(OrderedJson{{"kind", "session_timeout"}, {"seconds", seconds}}));
}

void AnalyticsService::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    if (!collectionEnabled_) return;
    Append(EventLine(name, parameters, userId_));
}

std::string AnalyticsService::EventLine(const std::string& name, const std::vector<AnalyticsParameter>& parameters,
                                        const std::string& userId) {
    OrderedJson params = OrderedJson::object();
    // The visit keeps each value's JSON type, and a repeated name overwrites the earlier value:
    // a=1 then a=2 gives {"a":2}.
    for (const auto& p : parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    OrderedJson line{{"kind", "event"}, {"name", name}, {"params", std::move(params)}};
    if (!userId.empty()) line["user_id"] = userId;
    return Dump(line);
}

}  // namespace engine
