/*
 * Builds screens from templates on demand and keeps one instance per entry. Spawn looks up the
 * entry, lets Create fill its tfSpawned if that is empty, and activates the instance; OnSpawnUI
 * does the creating ahead of time. Creation and the Available check go through the current world,
 * so one must exist by then.
 */
#include "game/ui/UIPooling.h"
#include "game/ui/ScreenResources.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"

namespace game {

// The pointer leads into uIPoolObjects, so it must not be kept across a change to that list. With
// duplicate names the first entry wins.
UIPoolObject* UIPooling::Entry(std::string_view name) {
    for (auto& entry : uIPoolObjects)
        if (entry.prefabName == name) return &entry;
    return nullptr;
}

bool UIPooling::Available(std::string_view name) {
    const UIPoolObject* entry = Entry(name);
    if (entry == nullptr) return false;
    if (entry->tfSpawned) return true;
    const auto& resources = engine::World::Current().Service<engine::Resources>();
    const std::string path = strRoot + "/" + entry->prefabName;
    return resources.HasTemplate(path) || resources.LayoutFile(path).has_value();
}

// On a missing template tfSpawned stays empty, which is how Spawn learns of the failure and why a
// later Spawn tries again. A new instance is left inactive for Spawn to show.
void UIPooling::Create(UIPoolObject& entry, const std::string& root, engine::GameObject* parent) {
    engine::World& world = engine::World::Current();
    const std::string path = root + "/" + entry.prefabName;
    auto tmpl = world.Service<engine::Resources>().Load<engine::Template>(path);
    if (!tmpl) {
        engine::LogError("khong tim thay prefab: Resources/" + root + entry.prefabName);
        ScreenResources::UnloadUnusedAssets(world);
        return;
    }
    engine::GameObject& instance = world.Instantiate(*tmpl, parent);
    instance.transform().localPosition = {0, 0, 0};
    instance.transform().localRotationZ = 0;
    instance.SetActive(false);
    entry.tfSpawned = &instance;
    ScreenResources::UnloadUnusedAssets(world);
}

engine::GameObject* UIPooling::Spawn(std::string_view name) {
    // An exact match only: names that contain one another must not pick each other.
    UIPoolObject* entry = Entry(name);
    if (entry == nullptr) {
        engine::LogError("[UIPooling] not found: \"" + std::string(name) + "\" in " + strRoot);
        return nullptr;
    }
    if (!entry->tfSpawned) {
        Create(*entry, strRoot, tfParent.get());
        if (!entry->tfSpawned) return nullptr;
    }
    entry->tfSpawned->SetActive(true);
    return entry->tfSpawned.get();
}

void UIPooling::OnSpawnUI() {
    // Entries that already have an instance are skipped, so a second call makes no duplicates.
    for (auto& entry : uIPoolObjects)
        if (entry.preInstance && !entry.tfSpawned) Create(entry, strRoot, tfParent.get());
}

void UIPooling::Despawn(engine::GameObject& instance) { instance.SetActive(false); }

}  // namespace game
