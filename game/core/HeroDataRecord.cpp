/*
 * Answers questions about one hero by joining its design data with the progress stored in
 * PlayerPrefs. The per-form getters take the rank-up count from getRank_Upped, and most pass it to
 * FormValue, which picks the array entry or a substitute. The record caches no progress, so a
 * change made by AddLevel, OnUpRank or setUnlocked shows at the next call. The tutorial switch in
 * GameState overrides the stored level and one of the avatar choices.
 */
#include "game/core/HeroDataRecord.h"

#include <algorithm>

#include "engine/prefs/PlayerPrefs.h"
#include "game/core/BNDataTable.h"
#include "game/core/GameState.h"

namespace game {
namespace {

// The choice is for the whole array: a StoneRequire of just {5} is used as it is, and form 2 then
// gets 5 from FormValue, not the default 30. The result is a reference, so both arguments must
// outlive its use; the static in DefaultRankup sees to that for the defaults.
const std::vector<int>& OrDefault(const std::vector<int>& values, const std::vector<int>& defaults) {
    return values.empty() ? defaults : values;
}

const HeroDataRecord::Rankup& DefaultRankup() {
    static const HeroDataRecord::Rankup defaults{};
    return defaults;
}

}  // namespace

// Picks the entry for a form without indexing outside the array. With three entries, form 5 gives
// entry 2 and form -1 gives entry 0; an empty array gives the fallback.
template <class T>
T HeroDataRecord::FormValue(const std::vector<T>& values, int form, const char* arrayName, T fallback) const {
    if (form >= 0 && static_cast<std::size_t>(form) < values.size()) return values[static_cast<std::size_t>(form)];
    if (values.empty()) {
        LogDesignDataOnce("[HeroDataRecord] " + name + ": " + arrayName + " is empty (form " + std::to_string(form) +
                          " asked); using a default");
        return fallback;
    }
    const std::size_t used = form < 0 ? 0 : values.size() - 1;
    LogDesignDataOnce("[HeroDataRecord] " + name + ": form " + std::to_string(form) + " is outside " + arrayName +
                      " (" + std::to_string(values.size()) + " entries); using entry " + std::to_string(used));
    return values[used];
}

// ---- progress ----

int HeroDataRecord::getLevel() const {
    if (GameState::isTutorial()) return MaxLevel_UpRank;
    return engine::PlayerPrefs::GetInt(saveKey + "level", 0);
}

bool HeroDataRecord::getUnlocked() const {
    return engine::PlayerPrefs::GetInt(saveKey + "unlock", isUnockDefault ? 1 : 0) == 1;
}

void HeroDataRecord::setUnlocked() const { engine::PlayerPrefs::SetInt(saveKey + "unlock", 1); }

void HeroDataRecord::AddLevel() const { engine::PlayerPrefs::SetInt(saveKey + "level", getLevel() + 1); }

int HeroDataRecord::getRank_Upped() const {
    const int stored = engine::PlayerPrefs::GetInt(saveKey + ".rankuped", 0);
    if (stored < 0) {
        // Only a damaged store holds this; the upper bound is the designed clamp.
        LogDesignDataOnce("[HeroDataRecord] " + name + ": stored rank-ups " + std::to_string(stored) +
                          " is negative; using 0");
        return 0;
    }
    // A MaxLevel_UpRank of 40 allows 4 rank-ups, so a stored 6 reads as 4; the stored number
    // itself is left alone.
    return std::min(stored, getMaxRank_Upped());
}

// Counts on from the corrected value, not the raw one: a stored -3 becomes 1, and at the maximum
// the count stays where it is.
void HeroDataRecord::OnUpRank() const {
    engine::PlayerPrefs::SetInt(saveKey + ".rankuped", std::min(getRank_Upped() + 1, getMaxRank_Upped()));
}

// ---- the current form ----

ERank HeroDataRecord::getRank() const { return FormValue(ranks, getRank_Upped(), "ranks", ERank::d); }

// At the last form there is no next entry: with five ranks and r = 4, index 5 falls back to entry
// 4, so the result equals getRank() and a message is logged.
ERank HeroDataRecord::getRankNext() const { return FormValue(ranks, getRank_Upped() + 1, "ranks", ERank::d); }

ERank HeroDataRecord::getMaxRank() const { return FormValue(ranks, getMaxRank_Upped(), "ranks", ERank::d); }

int HeroDataRecord::IDStoneRequire() const {
    const int first = static_cast<int>(FormValue(ranks, 0, "ranks", ERank::d));
    // Reads ranks[0] alone and counts one tier for each rank-up. A hero starting at C (2) with one
    // rank-up done needs tier 2; one starting at d (0) with none gives -1, which becomes tier 0
    // below.
    const int tier = first + getRank_Upped() - 1;
    if (tier < 0 || tier >= kStoneTierCount) {
        const int used = std::clamp(tier, 0, kStoneTierCount - 1);
        LogDesignDataOnce("[HeroDataRecord] " + name + ": soul-stone tier " + std::to_string(tier) +
                          " does not exist; using tier " + std::to_string(used));
        return used;
    }
    return tier;
}

int HeroDataRecord::ValueStoneRequire() const {
    return FormValue(OrDefault(rankup.StoneRequire, DefaultRankup().StoneRequire), getRank_Upped(),
                     "rankup.StoneRequire", 0);
}

std::string HeroDataRecord::getLevelData() const {
    if (!useLevelDataWithRank) return levelData;
    return FormValue(levelDataWithRanks, getRank_Upped(), "levelDataWithRanks", levelData);
}

std::string HeroDataRecord::getSkin() const {
    return FormValue(skin_name, getRank_Upped(), "skin_name", std::string());
}

std::string HeroDataRecord::getSprite(bool isSkipLock) const {
    if (getUnlocked()) return FormValue(sprite_avatar, getRank_Upped(), "sprite_avatar", spriteLocked);
    if (isSkipLock) return FormValue(sprite_avatar, 0, "sprite_avatar", spriteLocked);
    return spriteLocked;
}

std::string HeroDataRecord::getSprite2(bool isSkipLock) const {
    // Tested before the unlock state, so in the tutorial even an unlocked hero with rank-ups shows
    // the first form.
    if (isSkipLock && GameState::isTutorial()) return FormValue(sprite_avatar2, 0, "sprite_avatar2", spriteLocked2);
    if (getUnlocked()) return FormValue(sprite_avatar2, getRank_Upped(), "sprite_avatar2", spriteLocked2);
    if (isSkipLock) return FormValue(sprite_avatar2, 0, "sprite_avatar2", spriteLocked2);
    return spriteLocked2;
}

// Unlike FormValue, a missing picture is neither replaced nor logged; nullopt leaves the choice to
// the caller.
std::optional<std::string> HeroDataRecord::OnGetAvatarRankCurrent() const {
    const int r = getRank_Upped();
    if (r < 0 || static_cast<std::size_t>(r) >= sprite_avatar2.size()) return std::nullopt;
    return sprite_avatar2[static_cast<std::size_t>(r)];
}

std::optional<std::string> HeroDataRecord::OnGetAvatarRankNext() const {
    const int r = getRank_Upped() + 1;
    if (static_cast<std::size_t>(r) >= sprite_avatar2.size()) return std::nullopt;
    return sprite_avatar2[static_cast<std::size_t>(r)];
}

int HeroDataRecord::GetKI_RankCurrent() const {
    const auto& ki = OrDefault(rankup.MAX_KI, DefaultRankup().MAX_KI);
    return FormValue(ki, getUnlocked() ? getRank_Upped() : 0, "rankup.MAX_KI", 0);
}

int HeroDataRecord::GetKI_RankNext() const {
    return FormValue(OrDefault(rankup.MAX_KI, DefaultRankup().MAX_KI), getRank_Upped() + 1, "rankup.MAX_KI", 0);
}

int HeroDataRecord::getMaxLevel_RankCurrent() const {
    return FormValue(OrDefault(rankup.MAX_LEVELUP, DefaultRankup().MAX_LEVELUP), getRank_Upped(),
                     "rankup.MAX_LEVELUP", 0);
}

int HeroDataRecord::getMaxLevel_RankNext() const {
    return FormValue(OrDefault(rankup.MAX_LEVELUP, DefaultRankup().MAX_LEVELUP), getRank_Upped() + 1,
                     "rankup.MAX_LEVELUP", 0);
}

// The limit is the hero's overall MaxLevel, not the current form's cap from
// getMaxLevel_RankCurrent.
bool HeroDataRecord::isShowUpgrade() const { return getUnlocked() && getLevel() < MaxLevel; }

bool HeroDataRecord::isShowRankup() const { return isShowUpgrade() && getRank_Upped() < getMaxRank_Upped(); }

ButtonSkillSprite HeroDataRecord::GetBtnWavoSprite() const {
    if (!useIconSkillWithRank) return btnWavoSprite;
    // With an empty btnWavoSprites the single btnWavoSprite still serves as the fallback.
    return FormValue(btnWavoSprites, getRank_Upped(), "btnWavoSprites", btnWavoSprite);
}

ButtonSkillSprite HeroDataRecord::GetBtnUltraSprite() const {
    if (!useIconSkillWithRank) return btnUltraSprite;
    return FormValue(btnUltraSprites, getRank_Upped(), "btnUltraSprites", btnUltraSprite);
}

}  // namespace game
