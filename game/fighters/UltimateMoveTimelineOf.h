/*
 * Copies a record's shared settings by value into one timeline, so the result does not depend on
 * the record afterwards. The template accepts either record type because fields found in just one
 * of them are tested for at compile time.
 */
#pragma once
// Either finishing-move record, seen as the timeline both moves share.
#include "game/fighters/UltimateMoveStateBase.h"

namespace game {

template <class Record>
UltimateMoveStateBase::Timeline UltimateMoveTimelineOf(const Record& r) {
    UltimateMoveStateBase::Timeline t;
    t.useDataWithRankUp = r.useDataWithRankUp;
    t.projectile = r.projectile;
    t.projectiles = r.projectiles;
    t.prepareFx = r.prepareFx;
    t.auraFx = r.auraFx;
    t.anim = r.anim;
    t.anims = r.anims;
    t.endTime = r.endTime;
    t.chargeEnergyTime = r.chargeEnergyTime;
    t.pushSpeed = r.pushSpeed;
    t.kiCost = r.kiCost;
    t.flash = r.flash;
    t.flashDelta = r.flashDelta;
    t.zoomSize = r.zoomSize;
    t.hasRanger = r.hasRanger;
    t.ranger = r.ranger;
    // A record without this member skips the assignment, and the timeline keeps its initial value.
    if constexpr (requires { r.flashTime; }) t.flashTime = r.flashTime;
    if constexpr (requires { r.rightProjectile; }) t.rightProjectile = r.rightProjectile;
    return t;
}

}  // namespace game
