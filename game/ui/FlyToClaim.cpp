/*
 * Splits a claimed value into at most ten pieces and counts them off as they land or are lost,
 * both through one shared counter. The stored actions run only from a landing.
 */
#include "game/ui/FlyToClaim.h"

#include "engine/core/Log.h"
#include "game/core/AudioManager.h"

namespace game {

std::vector<int> FlyToClaim::Split(int value) {
    if (value <= 0) return {};
    if (value <= kMaxPieces) return std::vector<int>(static_cast<std::size_t>(value), 1);
    std::vector<int> pieces(kMaxPieces, value / kMaxPieces);
    // For 27 this gives nine pieces of 2 and a last one of 9 (2 plus the remainder 7), so the sum
    // stays exact.
    pieces.back() += value % kMaxPieces;
    return pieces;
}

FlyToClaim::FlyToClaim(int value, std::function<void()> oneDone, std::function<void()> allDone)
    : oneDone_(std::move(oneDone)), allDone_(std::move(allDone)) {
    const std::vector<int> pieces = Split(value);
    lenght_ = static_cast<int>(pieces.size());
    if (!pieces.empty()) {
        unit_ = pieces.front();
        endUnit_ = pieces.back();
    }
}

bool FlyToClaim::Count() {
    // Refuses reports beyond the last piece; for a value of 0 or less that is the first one
    // already.
    if (count_ >= lenght_) return false;
    ++count_;
    return true;
}

void FlyToClaim::Landed() {
    if (!Count()) return;
    // The reward is stored already: a failing sound or action changes nothing of it.
    try {
        AudioManager::I().PlaySound(MenuSoundIndex::COIN);
        if (oneDone_) oneDone_();
        if (count_ == lenght_ && allDone_) allDone_();
    } catch (const std::exception& e) {
        engine::LogWarning(std::string("[FlyToClaim] an action after a landed piece failed: ") + e.what());
    }
}

void FlyToClaim::Lost() { (void)Count(); }

}  // namespace game
