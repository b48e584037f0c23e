/*
 * Installs a World's preference store and ties it to the frame commit and the state dump, with an
 * in-memory store as the fallback.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/StateDump.h"
#include "engine/core/World.h"

namespace engine {

PreferenceStore& InstallPreferences(World& world, std::unique_ptr<PreferenceStore> store) {
    // Must be asked before SetService. A later install replaces the store without adding a second
    // hook or section; the callbacks look the store up on each run, so they find the new one.
    const bool first = world.FindService<PreferenceStore>() == nullptr;
    PreferenceStore& installed = world.SetService(std::move(store));
    if (first) {
        world.AddFrameHook(FramePhase::Commit, [&world] {
            if (auto* s = world.FindService<PreferenceStore>()) s->CommitDirty();
        });
        world.Service<StateDump>().AddSection("preferences", [&world] {
            nlohmann::ordered_json keys = nlohmann::ordered_json::object();
            if (auto* s = world.FindService<PreferenceStore>()) {
                for (const std::string& key : s->Keys()) {
                    // GetString returns its default for a key that holds an int, so getting the
                    // unusual default back selects GetInt.
                    if (s->HasKey(key) && s->GetString(key, "\x01") != "\x01") {
                        keys[key] = s->GetString(key);
                    } else {
                        keys[key] = s->GetInt(key);
                    }
                }
            }
            return keys;
        });
    }
    return installed;
}

namespace PlayerPrefs {
PreferenceStore& Store() {
    World& world = World::Current();
    if (auto* s = world.FindService<PreferenceStore>()) return *s;
    return InstallPreferences(world, PreferenceStore::InMemory());
}
}  // namespace PlayerPrefs

}  // namespace engine
