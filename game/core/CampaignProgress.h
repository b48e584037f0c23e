#pragma once
// The campaign's progress as the selection screens read it: ten chapters of
// fifteen levels on each track, and each track's target (the furthest chapter
// and level reached) from the data store. The win rule moves a track's target
// chapter one past the last chapter once its last level is won; a target at
// or past that point reads as "finished": the last chapter, on its last level.
// A stored target out of range (a damaged store) reads the same way, or as the
// first level when it is negative, so no screen ever indexes past a chapter.
#include "game/core/GameTypes.h"

namespace game {

class CampaignProgress {
public:
    static constexpr int kLastLevel = kLevelsPerChapter - 1;

    // The stored target chapter of a track (0 easy, 1 hard), kept within 0..kChapterCount.
    [[nodiscard]] static int StoredTargetChapter(int track);
    // Every chapter of the track has been finished.
    [[nodiscard]] static bool IsFinished(int track);
    // The chapter the track's marker and selection stand on: 0..kChapterCount - 1.
    [[nodiscard]] static int TargetChapter(int track);
    // The level of the track's marker: 0..14, the last level once finished.
    [[nodiscard]] static int TargetLevel(int track);
    // Unlocked levels of a chapter on a track (the sum of its fifteen unlock flags).
    [[nodiscard]] static int UnlockedLevels(int track, int chapter);
    // Completed levels of a chapter on a track.
    [[nodiscard]] static int CompletedLevels(int track, int chapter);
};

}  // namespace game
