#pragma once
// The game's developer options, listed in the debug options panel.
#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace game {

class DeveloperOptions {
public:
    // One per World, made when first used.
    static DeveloperOptions& Current();

    [[nodiscard]] int UnlockToLevel() const { return unlockLevel_; }
    void SetUnlockToLevel(int value);
    [[nodiscard]] int TowerIdCard() const { return towerIdCard_; }
    void SetTowerIdCard(int value);
    // The offer the next lost story fight makes in place of its draw:
    // kOfferByDraw (the draw decides), kOfferLuckyCards or kOfferFreeSpin.
    // Taking it puts the draw back; the free spin's daily cap still holds.
    static constexpr int kOfferByDraw = 0, kOfferLuckyCards = 1, kOfferFreeSpin = 2;
    [[nodiscard]] int AfterFightOffer() const { return afterFightOffer_; }
    void SetAfterFightOffer(int value);
    [[nodiscard]] int TakeAfterFightOffer();

    // Deletes the profile and every preference key, then saves a new profile
    // and reloads the in-memory records from the emptied store.
    static void ClearData();
    static void CheatCoin();
    // During a fight: the player's fighter (or the opponent) dies at once.
    // The battle installs these; outside a fight they do nothing.
    std::function<void()> loseGame;
    std::function<void()> winGame;

    engine::Event<const std::string&> PropertyChanged;
    engine::Event<const std::string&> NotifyPropertyChanged;
    void OnPropertyChanged(const std::string& name);

    // Adds the options to the World's debug options panel.
    static void OnStartup();

private:
    int unlockLevel_ = 10;
    int towerIdCard_ = 0;
    int afterFightOffer_ = kOfferByDraw;
};

}  // namespace game
