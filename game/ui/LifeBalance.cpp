/*
 * Keeps energy as a single preference integer, so a first credit of 20 with nothing stored yet
 * writes 170.
 */
#include "game/ui/LifeBalance.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/core/DataManager.h"

namespace game {

int LifeBalance::LifeCurrent() { return engine::PlayerPrefs::GetInt(kKey, kDefault); }

void LifeBalance::AddLife(int amount) {
    engine::PlayerPrefs::SetInt(kKey, LifeCurrent() + amount);
    if (DataManager::Exists()) DataManager::I().OnItemChange.Raise();
}

}  // namespace game
