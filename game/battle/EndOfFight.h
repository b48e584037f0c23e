#pragma once
// What happens once a match is decided, after the fighters' own death and
// victory states: the KO banner, the pending win record of a story win (so
// the main menu can credit it if the win popup never finishes), the talent
// slot of a first clear, the daily-mission step of every story or tournament
// fight, the lucky-card or free-spin offer, and the hand-over to the win or
// lose popup or to the tournament screens. The routines run on the HUD's
// object in scaled game time.
#include <functional>

#include "engine/routine/Routine.h"
#include "game/core/WinCache.h"

namespace game {

class InGameGUI;

class EndOfFight {
public:
    // A story fight won in less than this earns its second star.
    static constexpr float kStarTimeLimit = 180.0f;
    // Each camera focus on a fighter after the match is held this long.
    static constexpr float kFocusHold = 3.0f;
    // Banner timetable.
    static constexpr float kKoWait = 1.0f;
    static constexpr float kResultWait = 2.0f;
    // The after-loss draw: values at or below this show the lose popup at once.
    static constexpr float kDirectLose = 0.7f;
    // The offer's value: lucky cards from this up, the free spin below.
    static constexpr float kLuckyCardsFrom = 0.4f;
    // The free-spin offer is only made while at most this many spins are left.
    static constexpr int kMaxFreeSpinsLeft = 4;
    static constexpr const char* kFreeSpinKey = "remaining.freespin";

    enum class LossOffer { None, LuckyCards, FreeSpin };

    // The pending win record of a story win at the current selection.
    [[nodiscard]] static WinCache MakeWinCache(float fightTime, int hp, int maxHp, bool tutorial);
    // Stores the pending win and, on a first clear past the opening levels,
    // grants a talent upgrade slot.
    static void RecordStoryWin(float fightTime, int hp, int maxHp);

    // The after-loss draw: a, then (when needed) b and c, from `draw`.
    [[nodiscard]] static LossOffer DrawLossOffer(const std::function<float()>& draw);
    // Where the draw's values come from: the battle's random stream unless a
    // test sets its own.
    static std::function<float()>& DrawSource();
    // The offer the developer option forces for this fight, else the draw's.
    [[nodiscard]] static LossOffer ForcedOrDrawn(const std::function<float()>& draw);

    // The banner: KO, then the win or lose image with its sound.
    static engine::Routine Banner(InGameGUI& gui, bool playerWon);
    static engine::Routine PlayerWin(InGameGUI& gui);
    static engine::Routine NpcWin(InGameGUI& gui);
};

}  // namespace game
