/*
 * Stores each condition in a name-keyed map as a test plus an optional argument check. A script
 * can be vetted beforehand with Has and CheckArgument, and the runner then calls Test while it
 * waits. The constructor puts in the built-in conditions through the same Register the game uses,
 * so the game can replace them.
 */
#include "engine/input/ScriptConditions.h"

#include <climits>
#include <string>

#include "engine/core/World.h"

namespace engine {

namespace {

// A build number as a script writes it: a whole number that fits one.
bool IsBuildNumber(const nlohmann::json& arg) {
    // A parsed 3 is stored as unsigned and is settled here; -1 is signed and fails on the next
    // line. A 3.0 is a float, so neither line accepts it.
    if (arg.is_number_unsigned()) return arg.get<unsigned long long>() <= static_cast<unsigned long long>(INT_MAX);
    return arg.is_number_integer() && arg.get<long long>() >= 0 && arg.get<long long>() <= INT_MAX;
}

}  // namespace

ScriptConditions::ScriptConditions() {
    Register(
        "scene",
        [](World& world, const nlohmann::json& arg) {
            const SceneInfo& scene = world.scenes().ActiveScene();
            if (arg.is_string()) return scene.name == arg.get<std::string>();
            // IsBuildNumber has already bounded the value to INT_MAX, so this cast cannot cut it
            // short.
            if (IsBuildNumber(arg)) return scene.buildIndex == static_cast<int>(arg.get<long long>());
            return false;
        },
        [](const nlohmann::json& arg) -> std::string {
            if ((arg.is_string() && !arg.get<std::string>().empty()) || IsBuildNumber(arg)) return {};
            return "needs a scene name or a build number from 0 to " + std::to_string(INT_MAX);
        });
    Register(
        "object",
        [](World& world, const nlohmann::json& arg) {
            return arg.is_string() && world.Find(arg.get<std::string>()) != nullptr;
        },
        [](const nlohmann::json& arg) -> std::string {
            return arg.is_string() && !arg.get<std::string>().empty() ? std::string() : "needs an object path";
        });
}

void ScriptConditions::Register(std::string name, Condition condition, ArgumentCheck check) {
    conditions_[std::move(name)] = {std::move(condition), std::move(check)};
}

std::string ScriptConditions::CheckArgument(std::string_view name, const nlohmann::json& argument) const {
    auto it = conditions_.find(name);
    // An unknown name also gives an empty answer; only Has tells it apart from an acceptable
    // argument.
    if (it == conditions_.end() || !it->second.check) return {};
    return it->second.check(argument);
}

bool ScriptConditions::Has(std::string_view name) const { return conditions_.find(name) != conditions_.end(); }

std::optional<bool> ScriptConditions::Test(World& world, std::string_view name, const nlohmann::json& argument) const {
    auto it = conditions_.find(name);
    // Kept apart from false so that a caller can stop at once on a misspelt name instead of
    // waiting for it.
    if (it == conditions_.end()) return std::nullopt;
    return it->second.condition(world, argument);
}

std::vector<std::string> ScriptConditions::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, c] : conditions_) out.push_back(name);
    return out;
}

}  // namespace engine
