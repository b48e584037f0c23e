#pragma once
// One hero's definition (a row of "DataTable/ConfigHeroData", indexed by the
// hero number 0 to 13) and the hero's progress, which lives only in three
// preference keys under its saveKey k:
//
//     k + "level"      upgrade level (default 0)
//     k + "unlock"     1 = unlocked (default 1 when isUnockDefault, else 0)
//     k + ".rankuped"  rank-ups done (default 0)
//
// A form is the hero's shape after r rank-ups; r runs from 0 to
// MaxLevel_UpRank / 10 and indexes the per-form arrays. Stored numbers and
// design arrays can disagree (an old save, a short array): every index is
// checked, an out-of-range one is clamped to the last valid element (or gives
// an empty value) and the problem is logged once.
#include <optional>
#include <string>
#include <vector>

#include "game/core/BNDataTable.h"
#include "game/core/GameTypes.h"

namespace game {

struct ButtonSkillSprite {
    std::string normal;
    std::string locked;
    std::string locked_LV;  // locked until a hero level

    template <class V>
    void Fields(V& v) {
        v("normal", normal);
        v("locked", locked);
        v("locked_LV", locked_LV);
    }
};

class HeroDataRecord {
public:
    enum class Option : int { Ultimate_Skill = 0, Damge = 1, HP = 2, Speed = 3, KI = 4 };

    // A bonus unlocked when the hero's shown level (upgrade level + 1) reaches Level_Require.
    struct FeatureAtLevel {
        std::string feature;  // description
        Option idOption = Option::Damge;
        float percent = 0;
        bool isAllHeroes = false;  // the bonus applies to every hero
        int Level_Require = 0;

        template <class V>
        void Fields(V& v) {
            v("feature", feature);
            v("idOption", idOption);
            v("percent", percent);
            v("isAllHeroes", isAllHeroes);
            v("Level_Require", Level_Require);
        }
    };

    // Caps and costs per form. An asset that sets no values keeps these defaults.
    struct Rankup {
        std::vector<int> MAX_LEVELUP{30, 40, 50, 50, 50};
        std::vector<int> MAX_KI{150, 200, 250, 300, 350};
        std::vector<int> StoneRequire{10, 20, 30, 40, 50};  // stones for the next rank-up from each form

        template <class V>
        void Fields(V& v) {
            v("MAX_LEVELUP", MAX_LEVELUP);
            v("MAX_KI", MAX_KI);
            v("StoneRequire", StoneRequire);
        }
    };

    std::string name;
    std::string saveKey;
    std::string levelData;
    std::vector<std::string> skin_name;
    bool useLevelDataWithRank = false;
    std::vector<std::string> levelDataWithRanks;
    std::vector<FeatureAtLevel> feature_atlevel;  // in order of Level_Require
    std::string spriteLocked;
    std::string spriteLocked2;
    std::vector<std::string> sprite_avatar;
    std::vector<std::string> sprite_avatar2;
    ButtonSkillSprite btnWavoSprite;
    ButtonSkillSprite btnUltraSprite;
    bool useIconSkillWithRank = false;
    std::vector<ButtonSkillSprite> btnWavoSprites;
    std::vector<ButtonSkillSprite> btnUltraSprites;
    std::vector<ERank> ranks;  // rank per number of rank-ups done
    int MaxLevel = 0;
    int MaxLevel_UpRank = 0;  // ten times the highest number of rank-ups
    bool isUnockDefault = false;
    Rankup rankup;

    // ---- progress (preference keys) ----
    // The stored upgrade level; while the tutorial fight runs, MaxLevel_UpRank.
    [[nodiscard]] int getLevel() const;
    [[nodiscard]] bool getUnlocked() const;
    void setUnlocked() const;
    // Stores getLevel() + 1 (not flushed: the next save of the store persists it).
    void AddLevel() const;
    // Rank-ups done: the stored count clamped to 0..getMaxRank_Upped().
    [[nodiscard]] int getRank_Upped() const;
    // Stores min(rank-ups + 1, getMaxRank_Upped()).
    void OnUpRank() const;
    [[nodiscard]] int getMaxRank_Upped() const { return MaxLevel_UpRank / 10; }

    // ---- the current form (r = getRank_Upped()) ----
    [[nodiscard]] ERank getRank() const;
    [[nodiscard]] ERank getRankNext() const;
    [[nodiscard]] ERank getMaxRank() const;
    // The soul-stone tier the next rank-up needs: ranks[0] + r - 1 (kept within the tiers).
    [[nodiscard]] int IDStoneRequire() const;
    [[nodiscard]] int ValueStoneRequire() const;
    // Name of the fighting-stats record (loaded from "CharacterInfo/Hero/" + name).
    [[nodiscard]] std::string getLevelData() const;
    [[nodiscard]] std::string getSkin() const;
    [[nodiscard]] std::string getSprite(bool isSkipLock) const;
    [[nodiscard]] std::string getSprite2(bool isSkipLock) const;
    [[nodiscard]] std::optional<std::string> OnGetAvatarRankCurrent() const;
    [[nodiscard]] std::optional<std::string> OnGetAvatarRankNext() const;
    // KI cap of the current form; MAX_KI[0] while the hero is locked.
    [[nodiscard]] int GetKI_RankCurrent() const;
    [[nodiscard]] int GetKI_RankNext() const;
    [[nodiscard]] int getMaxLevel_RankCurrent() const;
    [[nodiscard]] int getMaxLevel_RankNext() const;
    [[nodiscard]] int getMaxLevel_1() const { return MaxLevel + 1; }
    [[nodiscard]] bool isShowUpgrade() const;
    [[nodiscard]] bool isShowRankup() const;
    // The skill-button looks of the current form (per form when useIconSkillWithRank).
    [[nodiscard]] ButtonSkillSprite GetBtnWavoSprite() const;
    [[nodiscard]] ButtonSkillSprite GetBtnUltraSprite() const;

    // Number of forms the design data promises: MaxLevel_UpRank / 10 + 1.
    [[nodiscard]] int FormCount() const { return getMaxRank_Upped() + 1; }

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("saveKey", saveKey);
        v("levelData", levelData);
        v("skin_name", skin_name);
        v("useLevelDataWithRank", useLevelDataWithRank);
        v("levelDataWithRanks", levelDataWithRanks);
        v("feature_atlevel", feature_atlevel);
        v("spriteLocked", spriteLocked);
        v("spriteLocked2", spriteLocked2);
        v("sprite_avatar", sprite_avatar);
        v("sprite_avatar2", sprite_avatar2);
        v("btnWavoSprite", btnWavoSprite);
        v("btnUltraSprite", btnUltraSprite);
        v("useIconSkillWithRank", useIconSkillWithRank);
        v("btnWavoSprites", btnWavoSprites);
        v("btnUltraSprites", btnUltraSprites);
        v("ranks", ranks);
        v("MaxLevel", MaxLevel);
        v("MaxLevel_UpRank", MaxLevel_UpRank);
        v("isUnockDefault", isUnockDefault);
        v("rankup", rankup);
    }

private:
    template <class T>
    [[nodiscard]] T FormValue(const std::vector<T>& values, int form, const char* arrayName, T fallback) const;
};

// The hero table ("DataTable/ConfigHeroData"): one record per hero, by hero number.
class ConfigHeroData : public BNDataTable<HeroDataRecord> {};

}  // namespace game
