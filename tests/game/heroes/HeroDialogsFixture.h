#pragma once
// The reward dialogs' World (screens, design tables, data store, dialog
// manager) with helpers to set a hero's stored progress.
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/HeroDataRecord.h"
#include "tests/game/shop/RewardDialogFixture.h"

namespace heroes_test {

class HeroDialogs : public reward_test::RewardDialogs {
protected:
    static const game::HeroDataRecord& Hero(int id) { return *game::ConfigDataManager::Hero(id); }
    static void SetProgress(int id, bool unlocked, int level, int rankUps) {
        const auto& hero = Hero(id);
        engine::PlayerPrefs::SetInt(hero.saveKey + "unlock", unlocked ? 1 : 0);
        engine::PlayerPrefs::SetInt(hero.saveKey + "level", level);
        engine::PlayerPrefs::SetInt(hero.saveKey + ".rankuped", rankUps);
    }
};

}  // namespace heroes_test
