#include "engine/input/ScriptConditions.h"

#include "engine/core/World.h"

namespace engine {

ScriptConditions::ScriptConditions() {
    Register("scene", [](World& world, const nlohmann::json& arg) {
        const SceneInfo& scene = world.scenes().ActiveScene();
        if (arg.is_string()) return scene.name == arg.get<std::string>();
        if (arg.is_number_integer()) return scene.buildIndex == arg.get<int>();
        return false;
    });
    Register("object", [](World& world, const nlohmann::json& arg) {
        return arg.is_string() && world.Find(arg.get<std::string>()) != nullptr;
    });
}

void ScriptConditions::Register(std::string name, Condition condition) {
    conditions_[std::move(name)] = std::move(condition);
}

bool ScriptConditions::Has(std::string_view name) const { return conditions_.find(name) != conditions_.end(); }

std::optional<bool> ScriptConditions::Test(World& world, std::string_view name, const nlohmann::json& argument) const {
    auto it = conditions_.find(name);
    if (it == conditions_.end()) return std::nullopt;
    return it->second(world, argument);
}

std::vector<std::string> ScriptConditions::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, c] : conditions_) out.push_back(name);
    return out;
}

}  // namespace engine
