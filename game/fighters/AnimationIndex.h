/*
 * Gives each role of a fighter's animation the name of a clip in the skeleton, so that code can
 * ask for a role and leave the clip to this table. The constants are inline, so including the
 * header in several sources yields one definition of each. The spelling is part of the name and
 * has to match the skeleton's own. Where roles share a clip, comparing names cannot tell them
 * apart.
 */
#pragma once
// The animation names of the fighter skeletons, by what the states mean by them.
// Several meanings share one animation (the win, intro, prepare and show-up
// poses are all the transformation's second half).
namespace game::AnimationIndex {

inline constexpr const char* WIN = "Tranform_2_2";
inline constexpr const char* INTRO = "Tranform_2_2";
inline constexpr const char* IDLE = "idle_3_1";
inline constexpr const char* PREPARE = "Tranform_2_2";
inline constexpr const char* SHOW_UP = "Tranform_2_2";
inline constexpr const char* BLOCK = "Block";
inline constexpr const char* COUNTER = "Push";
inline constexpr const char* COUNTER_PREPARE = "Counter_prepare";
inline constexpr const char* CHARGE = "buff_power_2_1_2";
inline constexpr const char* TRANSFORM = "Tranform_1_1";
inline constexpr const char* MOVE_UP = "Move_Up";
inline constexpr const char* MOVE_DOWN = "Move_Down";
inline constexpr const char* MOVE_FORWARD = "Move_Forward";
inline constexpr const char* MOVE_BACK = "Move_Back";
inline constexpr const char* JUMP_UP = "Jump_Up_1_1";
inline constexpr const char* JUMP_DOWN = "Jump_Down_1_1";
inline constexpr const char* ATK_COMBO_0 = "Atk_Combo_0";
// The number of the role is not the number of the clip: ATK_COMBO_1 is Atk_Combo_7, while
// Atk_Combo_1 serves two of the teleport attacks below.
inline constexpr const char* ATK_COMBO_1 = "Atk_Combo_7";
inline constexpr const char* ATK_COMBO_2 = "Atk_Combo_2";
inline constexpr const char* ATK_COMBO_3 = "Atk_Combo_3";
inline constexpr const char* SUPER_ATK = "Atk_Strong_1";
inline constexpr const char* SUPER_ATK_DASH = "Atk_Strong_Dash";
inline constexpr const char* NORMAL_SKILL_0 = "Normal_Skill_0";
inline constexpr const char* NORMAL_SKILL_1 = "Normal_Skill_1";
inline constexpr const char* ULTIMATE_SKILL = "Skill_Ultimate_1";
inline constexpr const char* HIT_NORMAL_0 = "Hit_Normal_0";
inline constexpr const char* HIT_NORMAL_1 = "Hit_Normal_1";
// The same clip as HIT_NORMAL_1, so a changed name here parts the hard hit from the second normal
// one.
inline constexpr const char* HIT_HARD = "Hit_Normal_1";
inline constexpr const char* DEAD = "Hit_die";
inline constexpr const char* FALL = "Hit_die";
inline constexpr const char* TELEPORT = "Teleport";
inline constexpr const char* TELEPORT_ATK_UP = "Atk_Combo_1";
inline constexpr const char* TELEPORT_ATK_DOWN = "Atk_Combo_4";
inline constexpr const char* TELEPORT_ATK_FORWARD = "Atk_Combo_1";
inline constexpr const char* TELEPORT_ATK_BACK = "Atk_Combo_5";

}  // namespace game::AnimationIndex
