#pragma once
// The popup of a won tournament round: shows the round's coins (credited
// with the round's win, DataManager::OnWinTournament) flying in, offers to
// double them for a video, and leads back to the bracket. The dialog manager
// shows it over the battle.
#include <array>

#include "engine/core/Component.h"
#include "game/core/TournamentData.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class PopupWinTournament : public engine::Component {
public:
    static constexpr const char* kLocation = "PopupWin";
    static constexpr const char* kVideoLocation = "X2_Win";
    // Coins for winning the round of 16, the quarter-final, the semi-final and the final.
    std::array<int, 4> rewards{TournamentData::kRoundCoins[0], TournamentData::kRoundCoins[1],
                               TournamentData::kRoundCoins[2], TournamentData::kRoundCoins[3]};
    int coinReward = 0;

    engine::Text* txtCoinReward = nullptr;
    engine::Image* imgCoin = nullptr;
    engine::Button* objX2 = nullptr;
    engine::Button* objNOThank = nullptr;
    engine::Button* objNext = nullptr;

    // The round has already moved on when this shows: the round just won pays.
    void Show();
    void OnX2();
    void OnNext();
    [[nodiscard]] bool Doubled() const { return doubled_; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Wire();
    bool wired_ = false;
    bool doubled_ = false;
    bool watching_ = false;
};

}  // namespace game
