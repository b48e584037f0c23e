#pragma once
// One instance per template, keyed by template name: the view manager and the
// dialog manager each keep one pool, so a screen is built once and after that
// only activated and deactivated.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

struct UIPoolObject {
    std::string prefabName;
    bool preInstance = false;  // created at boot so the first visit does not stall
    engine::Ref<engine::GameObject> tfSpawned;
};

class UIPooling {
public:
    std::string strRoot;  // resource folder of the templates
    engine::Ref<engine::GameObject> tfParent;
    std::vector<UIPoolObject> uIPoolObjects;

    // The active instance of the entry named exactly `name`, created on first
    // use; null (with a log line) for an unknown name or a missing template.
    engine::GameObject* Spawn(std::string_view name);
    // Creates, inactive, the instance of every entry marked preInstance.
    void OnSpawnUI();
    // Parks the instance (inactive, where it stands) for the next Spawn of its name.
    static void Despawn(engine::GameObject& instance);

    [[nodiscard]] UIPoolObject* Entry(std::string_view name);
    // Whether a Spawn of `name` can give an instance (made already, or a
    // template at its path), asked without loading or logging anything.
    [[nodiscard]] bool Available(std::string_view name);
    // Available, and the instance (when made) carries the component C the
    // manager takes from it.
    template <class C>
    [[nodiscard]] bool AvailableWith(std::string_view name) {
        if (name.empty() || !Available(name)) return false;
        const UIPoolObject* entry = Entry(name);
        return !entry->tfSpawned || entry->tfSpawned->template GetComponent<C>() != nullptr;
    }

private:
    static void Create(UIPoolObject& entry, const std::string& root, engine::GameObject* parent);
};

}  // namespace game
