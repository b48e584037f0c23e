/*
 * Computes campaign progress from DataManager on every call and stores nothing itself. The target
 * methods build on StoredTargetChapter, whose clamp keeps kChapterCount as the "finished" mark,
 * while the two counting methods add up per-level flags.
 */
#include "game/core/CampaignProgress.h"

#include <algorithm>

#include "game/core/DataManager.h"

namespace game {

int CampaignProgress::StoredTargetChapter(int track) {
    const DataManager& data = DataManager::I();
    return std::clamp(track == 1 ? data.MapHardCurrent() : data.MapCurrent(), 0, kChapterCount);
}

bool CampaignProgress::IsFinished(int track) { return StoredTargetChapter(track) >= kChapterCount; }

// Turns the finished mark back into a real chapter: a stored 10 of ten chapters gives 9.
int CampaignProgress::TargetChapter(int track) { return std::min(StoredTargetChapter(track), kChapterCount - 1); }

int CampaignProgress::TargetLevel(int track) {
    // Comes first because a finished track's stored level no longer belongs to an existing
    // chapter.
    if (IsFinished(track)) return kLastLevel;
    const DataManager& data = DataManager::I();
    return std::clamp(track == 1 ? data.LevelHardCurrent() : data.LevelCurrent(), 0, kLastLevel);
}

int CampaignProgress::UnlockedLevels(int track, int chapter) {
    const DataManager& data = DataManager::I();
    int count = 0;
    for (int level = 0; level < kLevelsPerChapter; ++level) count += data.OnGetUnlockLevel(level, track, chapter) == 1 ? 1 : 0;
    return count;
}

int CampaignProgress::CompletedLevels(int track, int chapter) {
    const DataManager& data = DataManager::I();
    int count = 0;
    for (int level = 0; level < kLevelsPerChapter; ++level) count += data.GetCompletedLevel(level, track, chapter) ? 1 : 0;
    return count;
}

}  // namespace game
