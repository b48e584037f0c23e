/*
 * Holds the cheat settings and actions and binds them to the World's debug panel. OnStartup
 * registers getters, setters and actions, and a changed value passes through its setter, which
 * raises the change events. The after-fight offer is a one-shot setting: it is set from the panel
 * and handed back once by TakeAfterFightOffer. The data cheats act directly on the profile, the
 * preferences and the DataManager.
 */
#include "game/core/DeveloperOptions.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/debug/DebugOptions.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/CurrentUser.h"
#include "game/core/DataManager.h"
#include "game/core/ProfileAssistant.h"

namespace game {

DeveloperOptions& DeveloperOptions::Current() { return engine::World::Current().Service<DeveloperOptions>(); }

// Both events carry the same name, so a listener needs to subscribe to just one of them.
void DeveloperOptions::OnPropertyChanged(const std::string& name) {
    PropertyChanged.Raise(name);
    NotifyPropertyChanged.Raise(name);
}

void DeveloperOptions::SetUnlockToLevel(int value) {
    engine::LogInfo("value_" + std::to_string(value));
    unlockLevel_ = value;
    OnPropertyChanged("UnlockToLevel");
}

void DeveloperOptions::SetTowerIdCard(int value) {
    towerIdCard_ = value;
    OnPropertyChanged("TowerIdCard");
}

void DeveloperOptions::SetAfterFightOffer(int value) {
    // The valid range is 0 to 2, so a value such as 3 is logged and stored as 0, the draw.
    if (value < kOfferByDraw || value > kOfferFreeSpin) {
        engine::LogWarning("[DeveloperOptions] no after-fight offer " + std::to_string(value) + ": the draw decides");
        value = kOfferByDraw;
    }
    afterFightOffer_ = value;
    OnPropertyChanged("AfterFightOffer");
}

// The value is copied before the reset, so the caller still gets the choice. Resetting through the
// setter tells listeners, and nothing is raised when the draw was already in force.
int DeveloperOptions::TakeAfterFightOffer() {
    const int offer = afterFightOffer_;
    if (offer != kOfferByDraw) SetAfterFightOffer(kOfferByDraw);
    return offer;
}

void DeveloperOptions::ClearData() {
    if (ProfileAssistant* assistant = ProfileAssistant::main()) assistant->ClearData();
    engine::PlayerPrefs::DeleteAll();
    // The new profile is saved after the wipe, so a restart finds it; and the
    // records in memory are read again from the empty store, so the next save
    // cannot write the old balances back.
    if (auto user = CurrentUser::main()) user->Save();
    engine::PlayerPrefs::Save();
    if (DataManager::Exists()) DataManager::I().ReloadFromStore();
    engine::LogInfo("Clear Data");
}

void DeveloperOptions::CheatCoin() {
    DataManager& data = DataManager::I();
    data.AddMarev(99999999, "cheat");
    data.AddDiamond(99999999, "cheat");
    data.AddTicketSpin(99999999, "cheat");
    // The position in the hero table serves as the hero id here, and without the table the
    // fragments are skipped.
    if (const ConfigHeroData* heroes = ConfigDataManager::configHeroData())
        for (int hero = 0; hero < static_cast<int>(heroes->records.size()); ++hero) data.AddFragment(hero, 99999, "cheat");
    for (int tier = 0; tier < kStoneTierCount; ++tier) data.EarnStone(tier, 99999, "cheat");
    data.SaveGameData();
    engine::LogInfo("CheatCoin");
}

void DeveloperOptions::OnStartup() {
    auto& panel = engine::World::Current().Service<engine::DebugOptions>();
    // The callbacks look up Current() each time they run instead of holding a reference, so they
    // act on the World that is current then.
    panel.AddInt("Cheat", "UnlockToLevel", [] { return Current().UnlockToLevel(); },
                 [](int v) { Current().SetUnlockToLevel(v); }, 0, 150);
    panel.AddInt("Thêm mảnh", "TowerIdCard", [] { return Current().TowerIdCard(); },
                 [](int v) { Current().SetTowerIdCard(v); }, 0, 100);
    panel.AddAction("Cheat", "ClearData", [] { ClearData(); });
    panel.AddAction("Cheat", "CheatCoin", [] { CheatCoin(); });
    panel.AddAction("In game", "LoseGame", [] {
        // Calling an empty std::function throws, so the action first checks that a fight has
        // installed its callback.
        if (Current().loseGame) Current().loseGame();
    });
    panel.AddAction("In game", "WinGame", [] {
        if (Current().winGame) Current().winGame();
    });
    panel.AddInt("In game", "AfterFightOffer", [] { return Current().AfterFightOffer(); },
                 [](int v) { Current().SetAfterFightOffer(v); }, kOfferByDraw, kOfferFreeSpin);
    panel.AddAction("In game", "OfferLuckyCards", [] { Current().SetAfterFightOffer(kOfferLuckyCards); });
    panel.AddAction("In game", "OfferFreeSpin", [] { Current().SetAfterFightOffer(kOfferFreeSpin); });
}

}  // namespace game
