#pragma once
// The enumerations and constants that many subsystems share. The numbers are
// stored in preferences and design data, so they never change.
namespace game {

enum class GameMode : int { ARCADE = 0, VERSUS = 1, SURVIVAL = 2, TRANING = 3, TOURNAMENT = 4 };

enum class GameDifficult : int { EASY = 0, MEDIUM = 1, HARD = 2, HELL = 3 };

// Scene build numbers.
struct SceneIndex {
    static constexpr int BootScene = 0;
    static constexpr int EmptyScene = 1;
    static constexpr int MainScene = 2;
    static constexpr int Battle = 3;
    static constexpr int Tutorial = 4;
    // The developer arena: two fighters and a scripted blow (reached from the debug panel).
    static constexpr int DevArena = 5;
};

// Hero ranks in order of strength; the lower-case d and the upper-case D are two ranks.
enum class ERank : int { d = 0, D = 1, C = 2, B = 3, A = 4, AA = 5, S = 6, SS = 7, O = 8 };
inline constexpr int kRankCount = 9;

enum class ETalent : int {
    STRENGTH = 0,
    RECOVER = 1,
    PATROL_EARNINGS = 2,
    DMG_BOOSTER = 3,
    HP_BOOSTER = 4,
    ENERGY = 5,
    SKILL_SPECIAL = 6,
    SKILL_ULTIMATE = 7,
    POWER = 8,
};
inline constexpr int kTalentCount = 9;

enum class CurrencyType : int {
    MAREVE = 0,  // coins
    FRAGMENT = 1,
    ADS = 2,
    DIRECT_ADS = 3,
    COMMING_SOON = 4,
    NOEL_GIFT = 5,
    GEM = 6,
    KEY_EPIC = 7,
    KEY_COMMON = 8,
    STONE = 9,
    TICKET_SPIN = 10,
};

struct GameConfig {
    static constexpr float BASE_EFFECT_SIZE = 35.0f;
    static constexpr float RESKIN_CONFIG_BODY_SCALE = 1.0f;
    static constexpr float RESKIN_CONFIG_SPRITE_SCALE = 15.0f;
    static constexpr int MAX_VIEW_ADS_REWARD = 20;
    static constexpr int SHOW_ADS_MATCH = 1;
    static constexpr int BOOST_BONUS_TIME = 3;
    static constexpr int UNLOCK_NEW_CHAR_NUM = 3;
    static constexpr int MAX_ATK_COMBO = 4;
    static constexpr const char* EFFECT_POOL_NAME = "InGameEffect";
    static constexpr const char* MAP_PATH = "Map/{0}";
    static constexpr const char* NPC_PREFAB_PATH = "Characters/AI";
    static constexpr const char* PLAYER_PREFAB_PATH = "Characters/PLAYER";
    static constexpr const char* FIGHETR_CONFIG_PATH = "CharacterInfo/{0}";
    static constexpr const char* INTRO_PATH = "UI/Intro/{0}";
    static constexpr const char* MENU_AVATAR_PATH = "UI/MenuAvatar/{0}";
    static constexpr const char* INGAME_AVATAR_PATH = "UI/MenuAvatar/{0}";
    static constexpr int CASINO_TIME_COOLDOWN = 900;
    static constexpr int STARTER_PACK_LIMIT_TIME = 86400;
    static constexpr int COMBO_PACK_1_LIMIT_TIME = 86400;
    static constexpr int COMBO_PACK_2_LIMIT_TIME = 86400;
    static constexpr int COIN_TO_SPIN = 200;
    static constexpr int COIN_TO_REBORN = 200;
};

// Story levels: 15 a chapter, numbered globally as level + 15 x chapter.
inline constexpr int kLevelsPerChapter = 15;
inline constexpr int kChapterCount = 10;
inline constexpr int kHeroCount = 14;
inline constexpr int kStoneTierCount = 7;

}  // namespace game
