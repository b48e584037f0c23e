#pragma once
// The tournament bracket: sixteen players in four knockout rounds, the player
// always in the first slot. It draws the saved bracket, starts the player's
// next match, offers a new bracket once this one is decided, and pays the
// bracket chest when the player has won the final.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/DataManager.h"
#include "game/core/ViewIndex.h"
#include "game/ui/View.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

// One slot of the bracket as drawn.
struct TounamentNode {
    int eround = 0;
    engine::Image* imgBg = nullptr;
    engine::Image* imgIcon = nullptr;
    engine::GameObject* imgLine = nullptr;  // optional winner line
    engine::Text* txtName = nullptr;        // optional: who holds the slot
};

class TounamentView : public View {
public:
    static constexpr int kRounds = 4;
    static constexpr const char* kFirstKey = "firt.tournament";
    // The bracket chest pays once per won bracket; a new bracket clears it.
    static constexpr const char* kChestClaimedKey = DataManager::kTournamentChestClaimedKey;
    static constexpr const char* kLocation = "TournamentView";
    static constexpr int kSlots[kRounds] = {16, 8, 4, 2};
    static constexpr const char* nameRound[kRounds] = {"Tournament.Round", "Tournament.Quarter", "Tournament.Semi",
                                                       "Tournament.Final"};
    // Slot backgrounds: an empty slot, a filled one; and the locked look of each round.
    std::array<std::string, 2> spriteBgs{"tour_slot_empty", "tour_slot_filled"};
    std::array<std::string, kRounds> icon_default{"tour_locked_0", "tour_locked_1", "tour_locked_2", "tour_locked_3"};

    std::array<std::vector<TounamentNode>, kRounds> tounaments;
    engine::Image* iconWiner = nullptr;
    engine::Button* btnPlay = nullptr;
    engine::Button* btnRestart = nullptr;
    engine::Button* btnBack = nullptr;
    engine::GameObject* objBlock = nullptr;
    engine::Text* txtRound = nullptr;
    engine::GameObject* tfContent2 = nullptr;
    engine::GameObject* txtTitle = nullptr;
    // The chest panel.
    engine::GameObject* objWin = nullptr;
    engine::GameObject* objNoThanks = nullptr;
    engine::Button* btnX2Reward = nullptr;
    engine::Button* btnNoThanks = nullptr;
    engine::Text* txtValueHero = nullptr;
    engine::Text* txtValueGem = nullptr;
    engine::Text* txtValueStone = nullptr;
    engine::Image* imgHero = nullptr;
    engine::Image* imgStone = nullptr;
    engine::Image* imgGemReward = nullptr;
    // The help panel.
    engine::GameObject* objPopupHelp = nullptr;
    engine::Button* btnHep = nullptr;
    engine::Button* btnShopHero = nullptr;  // to the hero screen
    engine::Button* btnCloseHelp = nullptr;

    int eRound = 0;
    // The match that opened the view: 1 won, 0 lost, -1 opened from the menus.
    int backFromFight = -1;
    int IDHero = 0;
    int IDStone = 0;

    // The portrait look of an opponent of the opponent table ("" when unknown).
    [[nodiscard]] static std::string OpponentPortrait(int charId);
    [[nodiscard]] static bool ChestClaimed();
    // Developer/OpenTournament: the bracket from the menus, until the main menu has its button.
    static void AddDeveloperOptions();
    // The dump's "tournament" section: the saved bracket in short and the open view.
    [[nodiscard]] static nlohmann::ordered_json DumpState();

    void Setup(std::shared_ptr<ViewParams> params) override;
    void WalkedIn() override;
    void WalkedOut() override;
    void OnBack() override;
    // Menu music and the click; the hero screen behind the curtain.
    void OnShopHero();

    void OnPlay();
    void OnRestart();
    void OnNoThank();
    void OnX2Reward();
    void ShowHelp(bool show);
    [[nodiscard]] bool ChestOpen() const;
    [[nodiscard]] bool HelpOpen() const;

protected:
    void Awake() override;

private:
    void LoadTournamentSprite();
    void TournamentChecking();
    void OpenChest();
    void CloseChest();
    void ShowPlayState();
    void PayChest(int gems, int fragments, int stones);
    [[nodiscard]] std::string PlayerPortrait() const;
    bool wired_ = false;
};

}  // namespace game
