#pragma once
// The per-move parameter records the fighter states read from the current
// power level's stats record. Values are design data; the defaults here are
// the ones a fresh record starts with.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/AudioHandle.h"

namespace game {

// An object spawned by a state from the fighter's effect pool.
struct Projectile {
    std::string prefab;  // template path
    float timeCreate = 0;  // seconds after the state's entry
    engine::Vec3 offset{};  // in the body's frame (follows the facing)
    bool isAutoDestroy = false;  // the instance returns itself; else the state returns it at its end

    template <class V>
    void Fields(V& v) {
        v("prefab", prefab);
        v("timeCreate", timeCreate);
        v("offset", offset);
        v("isAutoDestroy", isAutoDestroy);
    }
};

// The same four fields, for particle effects shown by a state.
struct ParticleEffect : Projectile {};

struct AtkStateData {
    std::string animATK_0 = "Atk_Combo_0";
    std::string animATK_1 = "Atk_Combo_7";
    std::string animATK_2 = "Atk_Combo_2";
    std::string animATK_3 = "Atk_Combo_3";
    float spdMax = 0;  // initial lunge speed
    SoundIndex atkSound = SoundIndex::None;
    float friction = 0;  // speed lost per second
    float moveTime = 0;  // lunge duration
    float endTime = 0;  // step duration
    float changeTime = 0;  // earliest chaining time

    template <class V>
    void Fields(V& v) {
        v("animATK_0", animATK_0);
        v("animATK_1", animATK_1);
        v("animATK_2", animATK_2);
        v("animATK_3", animATK_3);
        v("spdMax", spdMax);
        v("atkSound", atkSound);
        v("friction", friction);
        v("moveTime", moveTime);
        v("endTime", endTime);
        v("changeTime", changeTime);
    }
};

struct ChargeEnergyData {
    float recoverySpd = 0;  // KI per second while charging
    float waitTime = 0;  // before charging starts
    float tranformTime = 0;  // before charging resumes after a transformation

    template <class V>
    void Fields(V& v) {
        v("recoverySpd", recoverySpd);
        v("waitTime", waitTime);
        v("tranformTime", tranformTime);
    }
};

struct CounterStateData {
    float spd = 0;
    float moveTime = 0;
    float friction = 0;  // speed multiplier per frame
    float endTime = 0;
    float counterTime = 0;
    std::vector<Projectile> projectile;
    std::vector<ParticleEffect> particleFx;

    template <class V>
    void Fields(V& v) {
        v("spd", spd);
        v("moveTime", moveTime);
        v("friction", friction);
        v("endTime", endTime);
        v("counterTime", counterTime);
        v("projectile", projectile);
        v("particleFx", particleFx);
    }
};

struct DashStateData {
    float waitTime = 0;
    float changeTime = 0;
    float endTime = 0;
    float kiCost = 0;

    template <class V>
    void Fields(V& v) {
        v("waitTime", waitTime);
        v("changeTime", changeTime);
        v("endTime", endTime);
        v("kiCost", kiCost);
    }
};

struct NormalMoveData {
    Projectile projectile;
    ParticleEffect particleFx;
    std::string anim0 = "Normal_Skill_0";
    std::string anim1 = "Normal_Skill_1";
    float endTime = 0;
    float kiCost = 0;

    template <class V>
    void Fields(V& v) {
        v("projectile", projectile);
        v("particleFx", particleFx);
        v("anim0", anim0);
        v("anim1", anim1);
        v("endTime", endTime);
        v("kiCost", kiCost);
    }
};

struct SuperMoveData {
    SoundIndex pushSound = SoundIndex::None;
    SoundIndex atkSound = SoundIndex::None;
    float moveTime = 0;
    float endMoveTime = 0;
    float endAtkTime = 0;
    float spdMax = 0;
    float friction = 0;

    template <class V>
    void Fields(V& v) {
        v("pushSound", pushSound);
        v("atkSound", atkSound);
        v("moveTime", moveTime);
        v("endMoveTime", endMoveTime);
        v("endAtkTime", endAtkTime);
        v("spdMax", spdMax);
        v("friction", friction);
    }
};

// What both finishing-move records hold: the timeline the ultimate and the
// ultra moves share (Fields stay with each record, in its own order).
struct FinishingMoveData {
    bool useDataWithRankUp = false;
    Projectile projectile;
    std::vector<Projectile> projectiles;  // one per rank-up
    std::vector<ParticleEffect> prepareFx;
    std::vector<ParticleEffect> auraFx;
    std::string anim;
    std::vector<std::string> anims;  // one per rank-up
    float endTime = 0;
    float chargeEnergyTime = 0;
    float pushSpeed = 0;
    float kiCost = 0;
    bool flash = false;
    float flashDelta = 10;
    float zoomSize = 0;
    bool hasRanger = false;
    float ranger = 0;
};

struct UltimateMoveData : FinishingMoveData {
    float flashTime = 0;

    UltimateMoveData() { anim = "Skill_Ultimate_1"; }

    template <class V>
    void Fields(V& v) {
        v("useDataWithRankUp", useDataWithRankUp);
        v("projectile", projectile);
        v("projectiles", projectiles);
        v("prepareFx", prepareFx);
        v("auraFx", auraFx);
        v("anim", anim);
        v("anims", anims);
        v("endTime", endTime);
        v("chargeEnergyTime", chargeEnergyTime);
        v("pushSpeed", pushSpeed);
        v("kiCost", kiCost);
        v("flash", flash);
        v("flashTime", flashTime);
        v("flashDelta", flashDelta);
        v("zoomSize", zoomSize);
        v("hasRanger", hasRanger);
        v("ranger", ranger);
    }
};

// Every ultra names its own animation (no default).
struct UltraMoveData : FinishingMoveData {
    bool rightProjectile = false;

    template <class V>
    void Fields(V& v) {
        v("useDataWithRankUp", useDataWithRankUp);
        v("projectile", projectile);
        v("projectiles", projectiles);
        v("prepareFx", prepareFx);
        v("auraFx", auraFx);
        v("rightProjectile", rightProjectile);
        v("anim", anim);
        v("anims", anims);
        v("endTime", endTime);
        v("chargeEnergyTime", chargeEnergyTime);
        v("pushSpeed", pushSpeed);
        v("kiCost", kiCost);
        v("flash", flash);
        v("flashDelta", flashDelta);
        v("zoomSize", zoomSize);
        v("hasRanger", hasRanger);
        v("ranger", ranger);
    }
};

// Kept with the records for completeness of the asset; no state reads it.
struct GuardStateData {
    SoundIndex hitSound = SoundIndex::None;
    std::string hitFx;

    template <class V>
    void Fields(V& v) {
        v("hitSound", hitSound);
        v("hitFx", hitFx);
    }
};

}  // namespace game
