/*
 * Defines one row of opponent behaviour and the table type that holds such rows. Fields pairs each
 * member with its JSON key, and the table inherits its row storage from BNDataTable.
 * ConfigDataManager loads the table at start-up and hands out rows through its AI lookup.
 */
#pragma once
// Opponent behaviour ("DataTable/ConfigAI"): row i is AI level i (0 to 9),
// chosen by GameManager.GetEnemyAILevel. Distances are world units, rates are
// percentages (0 never, 100 always), action_delay is seconds.
#include "game/core/BNDataTable.h"

namespace game {

struct ConfigAIRecord {
    // ConfigDataManager::AI picks a row by its position in the list and does not look at this
    // value, so reordering rows changes which level gets which behaviour.
    int id = 0;
    int diffcult = 0;
    float melee_range = 0;
    float defend_move_range = 0;
    float strong_atk_range = 0;
    int defend_rate = 0;
    int counter_atk_rate = 0;
    int counter_strong_atk_rate = 0;
    int counter_counter_rate = 0;
    int counter_block_rate = 0;
    int block_counter_rate = 0;
    int melee_rate = 0;
    int atk_combo_rate = 0;
    int atk_strong_rate = 0;
    int counter_tate = 0;
    int stop_atk_rate = 0;
    int dash_counter_rate = 0;
    int dash_atk_combo_rate = 0;
    int dash_atk_strong_rate = 0;
    int dash_atk_counter_rate = 0;
    int normal_skill_rate = 0;
    int super_skill_rate = 0;
    int ultra_skill_rate = 0;
    int charge_rate = 0;
    int transorm_rate = 0;
    float action_delay = 0;

    // The visitor receives each key with a reference to its member, so it can fill the record. The
    // keys belong to the data format, including spellings such as "diffcult", "counter_tate" and
    // "transorm_rate"; a key and the table have to change together. A new member needs a line here
    // to be loaded.
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("diffcult", diffcult);
        v("melee_range", melee_range);
        v("defend_move_range", defend_move_range);
        v("strong_atk_range", strong_atk_range);
        v("defend_rate", defend_rate);
        v("counter_atk_rate", counter_atk_rate);
        v("counter_strong_atk_rate", counter_strong_atk_rate);
        v("counter_counter_rate", counter_counter_rate);
        v("counter_block_rate", counter_block_rate);
        v("block_counter_rate", block_counter_rate);
        v("melee_rate", melee_rate);
        v("atk_combo_rate", atk_combo_rate);
        v("atk_strong_rate", atk_strong_rate);
        v("counter_tate", counter_tate);
        v("stop_atk_rate", stop_atk_rate);
        v("dash_counter_rate", dash_counter_rate);
        v("dash_atk_combo_rate", dash_atk_combo_rate);
        v("dash_atk_strong_rate", dash_atk_strong_rate);
        v("dash_atk_counter_rate", dash_atk_counter_rate);
        v("normal_skill_rate", normal_skill_rate);
        v("super_skill_rate", super_skill_rate);
        v("ultra_skill_rate", ultra_skill_rate);
        v("charge_rate", charge_rate);
        v("transorm_rate", transorm_rate);
        v("action_delay", action_delay);
    }
};

class ConfigAI : public BNDataTable<ConfigAIRecord> {};

}  // namespace game
