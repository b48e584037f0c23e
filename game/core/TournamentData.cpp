/*
 * Builds an empty bracket of four rounds, each half the size of the one before, all still locked.
 */
#include "game/core/TournamentData.h"

namespace game {

TournamentData TournamentData::CreateShape() {
    TournamentData record;
    for (int slots : {16, 8, 4, 2}) {
        TournamentRoundData round;
        round.nodes.resize(static_cast<std::size_t>(slots));
        record.rounds.push_back(std::move(round));
    }
    return record;
}

}  // namespace game
