#pragma once
// The JSON picture of a World that headless runs write with --dump-state:
// the scene, the clock and the object tree, plus sections that other
// facilities and the game add (preference keys, balances, the current view).
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class World;

class StateDump {
public:
    using Section = std::function<nlohmann::ordered_json()>;

    explicit StateDump(World& world) : world_(world) {}
    // A later section of the same name replaces the earlier one.
    void AddSection(std::string name, Section section);
    [[nodiscard]] nlohmann::ordered_json Build() const;

private:
    World& world_;
    std::vector<std::pair<std::string, Section>> sections_;
};

}  // namespace engine
