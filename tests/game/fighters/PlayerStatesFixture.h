/*
 * Builds a running match for tests of the player's states: a player worked by touch buttons, and
 * an opponent with its AI detached. SetUp creates both fighters, links them, lets 30 frames pass,
 * and then raises the fight flag and starts each fighter. Tests then press buttons, step the
 * shared world and read the player's state ID, so a press has its effect through the same input
 * service the game code reads.
 */
#pragma once
// The real player's fighter against an opponent that only stands, driven
// through the touch-controls kit frame by frame as a player would.
#include <string>

#include "engine/input/TouchControls.h"
#include "game/fighters/InputNote.h"
#include "tests/game/fighters/MatchFixture.h"

namespace fighters_test {

inline game::CharacterInfo PlayerStats() {
    game::CharacterInfo info = Stats("Hero", 500);
    info.atkData.resize(4);
    for (game::AtkStateData& step : info.atkData) {
        step.spdMax = 120;
        step.friction = 600;
        step.moveTime = 0.1f;
        step.endTime = 0.5f;
        step.changeTime = 0.25f;
    }
    info.dashStateData = {0.1f, 0.2f, 0.4f, 30};
    info.chargeEnergyData = {60, 0.2f, 0.5f};
    info.normalMoveData.kiCost = 20;
    info.normalMoveData.endTime = 0.4f;
    info.superMoveData.moveTime = 0.2f;
    info.superMoveData.endMoveTime = 0.5f;
    info.superMoveData.endAtkTime = 0.8f;
    info.superMoveData.spdMax = 200;
    info.superMoveData.friction = 3;
    info.counterStateData.spd = 50;
    info.counterStateData.moveTime = 0.1f;
    info.counterStateData.friction = 0.9f;
    info.counterStateData.endTime = 0.5f;
    info.counterStateData.counterTime = 0.6f;
    return info;
}

class PlayerStates : public Match {
protected:
    engine::TouchControls* controls = nullptr;
    game::PlayerControl* player = nullptr;
    game::NpcControl* npc = nullptr;

    void SetUp() override {
        Match::SetUp();
        controls = &world.Service<engine::TouchControls>();
        (void)game::InputNote::I();
        player = &MakePlayer({PlayerStats(), PlayerStats()});
        npc = &MakeNpc();
        npc->aiControl = nullptr;  // the opponent only stands here
        Link(*player, *npc);
        Steps(30);  // both land
        game::InGameManager::I().isFighting = true;
        player->StartFight();
        npc->StartFight();
    }

    // A press made between frames shows in the next one.
    void Tap(const char* button) {
        // The button stays down across exactly one step, so the frame sees it pressed; releasing
        // it before the step would leave nothing for that frame to read.
        controls->PressButton(button);
        world.Step();
        controls->ReleaseButton(button);
    }
    void Hold(const char* button) { controls->PressButton(button); }
    void Release(const char* button) { controls->ReleaseButton(button); }
    // Counts from the present frame, not from the start of the state. Adding 0.5 rounds to the
    // nearest frame: 0.35 s gives 21.5, cut to 21.
    void StepUntil(float seconds) { Steps(static_cast<int>(seconds * 60.0f + 0.5f)); }
    [[nodiscard]] game::StateID State() const { return player->stateID(); }
};

}  // namespace fighters_test
