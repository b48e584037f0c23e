/*
 * Keeps each tracked event in memory first and then, given a data folder, appends it as a JSON
 * line to a file opened on first use.
 */
#include "engine/platform/AttributionService.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

AttributionService::AttributionService(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

std::string AttributionService::EventLine(const Event& event) {
    nlohmann::ordered_json j;
    j["event"] = event.name;
    // This reference points into j, so no key may be added to j while it is in use: ordered_json
    // stores its members in a vector that can move.
    auto& values = j["values"] = nlohmann::ordered_json::object();
    for (const auto& [k, v] : event.values) values[k] = v;
    return j.dump();
}

void AttributionService::TrackEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    events_.push_back(Event{name, values});
    if (dataDir_.empty()) return;
    // A failed open leaves the stream closed, so the next event tries again.
    if (!out_.is_open()) out_.open(dataDir_ / kFileName, std::ios::app);
    if (out_) out_ << EventLine(events_.back()) << '\n' << std::flush;
    if (!out_ && !warned_) {
        warned_ = true;
        LogWarning("[Attribution] cannot write " + (dataDir_ / kFileName).string() + ": events are kept in memory only");
    }
}

}  // namespace engine
