#pragma once
// Reading and writing the JSON records the game keeps in single preference texts.
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/serial/JsonRecord.h"

namespace game {

// Reads the text stored under `key` into `record` (leniently). A text that
// cannot be read is copied to `key` + ".backup" with one log line, so the
// player's data is never lost, and `record` keeps what it held (the caller's
// fresh record). Returns whether the stored text was read.
template <engine::JsonRecord T>
bool ReadStoredRecord(std::string_view key, const std::string& text, T& record) {
    T read = record;
    if (engine::ReadInto(std::string_view(text), read)) {
        record = std::move(read);
        return true;
    }
    const std::string backupKey = std::string(key) + ".backup";
    engine::PlayerPrefs::SetString(backupKey, text);
    engine::LogError("[DataManager] the stored \"" + std::string(key) + "\" cannot be read; kept it under \"" +
                     backupKey + "\" and started a new record");
    return false;
}

}  // namespace game
