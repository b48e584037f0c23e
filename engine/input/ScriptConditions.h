#pragma once
// The named conditions an input script can wait for ({"waitUntil":{"scene":
// "MainScene"}}). "scene" (a scene name or build number is loaded) and
// "object" (an active object exists at a path) are built in; the game adds
// its own (for example "view") with Register.
//
// A World service: world.Service<ScriptConditions>().
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class World;

class ScriptConditions {
public:
    // `argument` is the value written in the script; a condition that cannot
    // use it (a number where it wants a name) answers false.
    using Condition = std::function<bool(World&, const nlohmann::json& argument)>;

    // What the condition needs of its argument, as "needs ..." text; empty
    // when the argument will do. Lets a script be refused before the run.
    using ArgumentCheck = std::function<std::string(const nlohmann::json& argument)>;

    ScriptConditions();

    // A later registration under the same name replaces the earlier one.
    void Register(std::string name, Condition condition, ArgumentCheck check = nullptr);
    // Empty when the condition takes the argument (or has no check).
    [[nodiscard]] std::string CheckArgument(std::string_view name, const nlohmann::json& argument) const;
    [[nodiscard]] bool Has(std::string_view name) const;
    // None when no condition has that name.
    [[nodiscard]] std::optional<bool> Test(World& world, std::string_view name, const nlohmann::json& argument) const;
    [[nodiscard]] std::vector<std::string> Names() const;

private:
    struct Entry {
        Condition condition;
        ArgumentCheck check;
    };
    std::map<std::string, Entry, std::less<>> conditions_;
};

}  // namespace engine
