#pragma once
// The game's view of the preferences store: the store of the current World,
// committed at the end of every frame. A World with no store installed gets an
// in-memory one on first use, so tests need no set-up.
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/PreferenceStore.h"

namespace engine {

class World;

// Installs `store` as the World's store, commits it at the end of every frame
// and lists its keys in state dumps.
PreferenceStore& InstallPreferences(World& world, std::unique_ptr<PreferenceStore> store);

namespace PlayerPrefs {
[[nodiscard]] PreferenceStore& Store();
[[nodiscard]] inline int GetInt(std::string_view key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
inline void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
[[nodiscard]] inline std::string GetString(std::string_view key, std::string_view defaultValue = "") {
    return Store().GetString(key, defaultValue);
}
inline void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
[[nodiscard]] inline bool HasKey(std::string_view key) { return Store().HasKey(key); }
inline void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
inline void DeleteAll() { Store().DeleteAll(); }
inline void Save() { Store().Save(); }
}  // namespace PlayerPrefs

}  // namespace engine
