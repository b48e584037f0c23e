#pragma once
// The battle's scene singleton: both fighters, the fight flags and the match
// operations. So far it holds what the fighters read and records how a match
// was ended; building the arena and the pre-fight sequence come with the
// match flow.
#include <optional>

#include "engine/core/Ref.h"
#include "game/core/SingletonMono.h"

namespace game {

class BaseCharacter;
class MapInfo;

class InGameManager : public SingletonMono<InGameManager> {
public:
    // Revive offers allowed per battle.
    static constexpr int sMaxReborn = 1;

    engine::Ref<BaseCharacter> Player;
    engine::Ref<BaseCharacter> Npc;
    bool isFighting = false;
    int RebornCounter = 0;

    // The fighters of a match, made from their templates and stats records
    // and placed at the arena's spawn points (each logs and gives null when
    // its template cannot be made).
    BaseCharacter* CreatePlayer(const MapInfo& map);
    BaseCharacter* CreateNPC(const MapInfo& map);
    // Each fighter's opponent is the other.
    void LinkFighters();

    // The match is over: won by the player or not. Ends the fight.
    void BattleEnd(bool playerWon);
    // How the match ended, once it has.
    [[nodiscard]] std::optional<bool> result() const { return result_; }

private:
    std::optional<bool> result_;
};

}  // namespace game
