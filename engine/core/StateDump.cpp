/*
 * Builds a JSON snapshot of the scene, clock and object tree, then adds the named sections. Their
 * functions run during Build, so they report the state at that moment.
 */
#include "engine/core/StateDump.h"

#include "engine/core/World.h"

namespace engine {
namespace {

nlohmann::ordered_json DumpObject(const GameObject& o) {
    nlohmann::ordered_json j;
    j["name"] = o.name();
    // Default values are left out: a missing "active" key means true.
    if (!o.activeSelf()) j["active"] = false;
    if (o.tag() != "Untagged") j["tag"] = o.tag();
    if (!o.children().empty()) {
        auto& children = j["children"] = nlohmann::ordered_json::array();
        for (const GameObject* c : o.children()) children.push_back(DumpObject(*c));
    }
    return j;
}

}  // namespace

void StateDump::AddSection(std::string name, Section section) {
    for (auto& [n, s] : sections_) {
        if (n == name) {
            s = std::move(section);
            return;
        }
    }
    sections_.emplace_back(std::move(name), std::move(section));
}

nlohmann::ordered_json StateDump::Build() const {
    nlohmann::ordered_json j;
    const SceneInfo& scene = world_.scenes().ActiveScene();
    j["scene"] = {{"buildIndex", scene.buildIndex}, {"name", scene.name}};
    j["frame"] = world_.clock().frameCount;
    j["timeScale"] = world_.timeScale();
    auto& objects = j["objects"] = nlohmann::ordered_json::array();
    // Filled before more keys are added to `j`: ordered_json keeps its members in a vector, so a
    // new key can move the array that `objects` refers to.
    for (const GameObject* root : world_.RootObjects()) objects.push_back(DumpObject(*root));
    for (const auto& [name, section] : sections_) j[name] = section();
    return j;
}

}  // namespace engine
