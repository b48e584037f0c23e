#pragma once
// One fighter's fighting stats for one power level, hero or opponent: base
// health, defence, cool-downs, move speed, colours, the state records, the
// hit records and the sounds. Loaded by path ("CharacterInfo/Hero/<name>",
// "CharacterInfo/AI_<name>"). The formulas turn the base values into what a
// fight and the hero screens use; they read the hero's stored progress, the
// talents and the story selection at the moment they are called.
//
// Every formula is computed in single precision exactly as written; the build
// forbids fused multiply-add so the integers match on every machine.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/AudioHandle.h"
#include "game/fighters/HitData.h"
#include "game/fighters/StateData.h"

namespace game {

class CharacterInfo {
public:
    static constexpr const char* kHeroFolder = "CharacterInfo/Hero/";
    static constexpr const char* kOpponentPrefix = "CharacterInfo/AI_";

    std::string fighterName;
    int ID = 0;  // hero id: row of the hero table whose progress the hero formulas read
    std::string animatorController;  // the animation set (skeleton) of this power level
    int maxHP = 0;
    int def = 0;
    float coolDownWavo = 5;
    float coolDownUltra = 10;
    engine::Vec2 moveSpd{};
    engine::Color kiColor = engine::Color::White();
    engine::Color ghostColor = engine::Color::White();
    std::string animIdle = "idle_3_1";
    NormalMoveData normalMoveData;
    UltimateMoveData ultimateMoveData;
    UltraMoveData ultraMoveData;
    SuperMoveData superMoveData;
    ChargeEnergyData chargeEnergyData;
    std::vector<AtkStateData> atkData;
    CounterStateData counterStateData;
    DashStateData dashStateData;
    std::vector<HitData> hitDataList;
    std::vector<SoundData> soundData;

    // ---- hero side (level: the hero's 0-based level) ----
    [[nodiscard]] int getMaxHP(int level) const;
    [[nodiscard]] int getMaxHP_NextRank(int level) const;
    [[nodiscard]] float getMaxKI() const;
    [[nodiscard]] float getMoveSpeed_X(int level) const;
    [[nodiscard]] float getMoveSpeed_Y(int level) const;
    [[nodiscard]] int totalMoveSpeed(int level) const;
    [[nodiscard]] int totalDamage(int level) const;
    [[nodiscard]] int totalDamage_NextRank(int level) const;
    [[nodiscard]] float getCoolDownWavo(int level) const;
    [[nodiscard]] float getCoolDownUltra(int level) const;
    // The cool-downs the player's moves start with: never below half a second.
    [[nodiscard]] float UltimateCoolDown(int level) const;
    [[nodiscard]] float UltraCoolDown(int level) const;

    // ---- opponent side: by tournament round, else by story position ----
    [[nodiscard]] int getMaxHP_NPC() const;
    [[nodiscard]] float getMaxKI_NPC() const;
    [[nodiscard]] float getMoveSpeed_X_NPC() const;
    [[nodiscard]] float getMoveSpeed_Y_NPC() const;

    // The first hit record with that index; null when there is none.
    [[nodiscard]] const HitData* FindHitData(HitDataIndexName index) const;

    template <class V>
    void Fields(V& v) {
        v("fighterName", fighterName);
        v("ID", ID);
        v("animatorController", animatorController);
        v("maxHP", maxHP);
        v("def", def);
        v("coolDownWavo", coolDownWavo);
        v("coolDownUltra", coolDownUltra);
        v("moveSpd", moveSpd);
        v("kiColor", kiColor);
        v("ghostColor", ghostColor);
        v("animIdle", animIdle);
        v("normalMoveData", normalMoveData);
        v("ultimateMoveData", ultimateMoveData);
        v("ultraMoveData", ultraMoveData);
        v("superMoveData", superMoveData);
        v("chargeEnergyData", chargeEnergyData);
        v("atkData", atkData);
        v("counterStateData", counterStateData);
        v("dashStateData", dashStateData);
        v("hitDataList", hitDataList);
        v("soundData", soundData);
    }
};

}  // namespace game
