#pragma once
// The saved tournament bracket: four rounds of 16, 8, 4 and 2 slots, paired
// (0,1), (2,3)...; slot 0 of a round is the player's. Stored under "tournament.data".
#include <vector>

namespace game {

enum class ETounamentRound : int { Round_1_16 = 0, Round_1_8 = 1, Round_1_4 = 2, Round_Final = 3, Completed = 4, Lose = 5 };

struct TournamentNodeData {
    int CharId = -1;
    bool isWin = false;
    bool isUser = false;

    template <class V>
    void Fields(V& v) {
        v("CharId", CharId);
        v("isWin", isWin);
        v("isUser", isUser);
    }
};

struct TournamentRoundData {
    bool unlock = false;
    std::vector<TournamentNodeData> nodes;

    template <class V>
    void Fields(V& v) {
        v("unlock", unlock);
        v("nodes", nodes);
    }
};

struct TournamentData {
    // Coins for winning the round of 16, the quarter-final, the semi-final and the final.
    static constexpr int kRoundCoins[4] = {1000, 2000, 3000, 4000};
    // The coins of the round just won, `roundCurrent` having moved on past it.
    [[nodiscard]] static int RoundCoinsAfterWin(int roundCurrent) {
        return kRoundCoins[roundCurrent < 1 ? 0 : (roundCurrent > 4 ? 3 : roundCurrent - 1)];
    }

    bool playerWin = false;
    int roundCurrent = 0;
    std::vector<TournamentRoundData> rounds;

    // The bracket's shape, with every slot unknown.
    static TournamentData CreateShape();
    [[nodiscard]] ETounamentRound ERoundCurrent() const { return static_cast<ETounamentRound>(roundCurrent); }

    template <class V>
    void Fields(V& v) {
        v("playerWin", playerWin);
        v("roundCurrent", roundCurrent);
        v("rounds", rounds);
    }
};

}  // namespace game
