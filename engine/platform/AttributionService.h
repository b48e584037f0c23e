#pragma once
// The attribution service: named events with text parameters. This is the
// local stand-in a player runs on the desktop: every event is appended as one
// JSON line to "attribution.jsonl" in the data folder (and flushed). Events
// are also kept in memory, in order, so a test (or the state dump) reads
// them back; with no data folder nothing is written.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace engine {

class AttributionService {
public:
    static constexpr const char* kFileName = "attribution.jsonl";

    struct Event {
        std::string name;
        std::map<std::string, std::string> values;
        bool operator==(const Event&) const = default;
    };

    explicit AttributionService(std::filesystem::path dataDir = {});
    virtual ~AttributionService() = default;
    AttributionService(const AttributionService&) = delete;
    AttributionService& operator=(const AttributionService&) = delete;

    // Never throws: a line that cannot be written is logged once and dropped.
    virtual void TrackEvent(const std::string& name, const std::map<std::string, std::string>& values);

    [[nodiscard]] const std::vector<Event>& events() const { return events_; }
    [[nodiscard]] static std::string EventLine(const Event& event);

private:
    std::filesystem::path dataDir_;
    std::ofstream out_;
    bool warned_ = false;
    std::vector<Event> events_;
};

}  // namespace engine
