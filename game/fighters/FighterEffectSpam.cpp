/*
 * Shows a fighter's effects in two ways: pooled instances spawned by template path, and copies
 * instantiated below the body. Init finds the body and its sprite, makes a scratch anchor and
 * registers the pooled templates, so it has to run before those effects are asked for. Auras pass
 * through SpawnAura, which tints, scales and records them in objectSpawn; hiding either kind of
 * aura empties that one list. The jump, smoke and block effects are spawned and not recorded.
 */
#include "game/fighters/FighterEffectSpam.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/pool/NamedPool.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/core/AudioHandle.h"

namespace game {

// Each companion is looked for only while null, so one set beforehand is kept.
void FighterEffectSpam::Init() {
    engine::GameObject& self = gameObject();
    if (_trans == nullptr) {
        if (engine::GameObject* body = self.GetChild(0)) {
            _trans = &body->transform();
        } else {
            engine::LogWarning("[FighterEffectSpam] " + self.name() + " has no body; effects follow the fighter itself");
            _trans = &transform();
        }
    }
    if (_spriteTrans == nullptr) {
        engine::GameObject* sprite = _trans->gameObject().Find("SPRITE");
        // Without a child of that name the body stands in, so auras still have a place.
        _spriteTrans = sprite != nullptr ? &sprite->transform() : _trans;
    }
    if (_tmpTrans == nullptr) {
        // A child of the body, so an offset set on it turns, scales and mirrors with the body.
        engine::GameObject& anchor = world().CreateObject(kAnchorName, &_trans->gameObject());
        anchor.transform().localPosition = {};
        anchor.transform().localScale = {1, 1, 1};
        _tmpTrans = &anchor.transform();
    }
    if (audioHandle == nullptr) audioHandle = GetComponent<AudioHandle>();
    effectPool = &world().Service<engine::ObjectPool>().Pool(kPoolName);
    for (const FighterEffectItem* item : {&auraPrefab, &tranformAuraPrefab, &chargeKiGround1Prefab,
                                          &chargeKiGround2Prefab, &jumpFXPrefab, &smokeFXPrefab, &moveFXPrefab,
                                          &groundSmash, &blockFxPrefab}) {
        // Registers with no instances made ahead. superAuraFx is not in the list because
        // MakeBodyCopy loads its template directly.
        AddNewPrefab(item->prefab, 0, 0);
    }
}

engine::NamedPool* FighterEffectSpam::Pool() {
    // Lets templates be registered before Init has run.
    if (effectPool == nullptr) effectPool = &world().Service<engine::ObjectPool>().Pool(kPoolName);
    return effectPool;
}

void FighterEffectSpam::AddNewPrefab(const std::string& path, int preload, int /*limit*/) {
    if (path.empty()) return;
    engine::NamedPool* pool = Pool();
    // The first registration wins: a later call with a larger preload adds nothing.
    if (pool->IsRegistered(path)) return;
    // Resources reports a missing template once.
    if (auto tmpl = world().Service<engine::Resources>().Load<engine::Template>(path)) {
        pool->RegisterTemplate(*tmpl, preload);
    }
}

engine::PooledHandle FighterEffectSpam::SpawnPrefab(const std::string& path) {
    // An empty path gives an empty handle, so an effect left unset is skipped without touching the
    // pool.
    if (path.empty()) return {};
    return Pool()->Spawn(path);
}

engine::PooledHandle FighterEffectSpam::SpawnPrefab(const std::string& path, engine::Vec3 position, float rotationZ) {
    if (path.empty()) return {};
    return Pool()->Spawn(path, position, rotationZ);
}

void FighterEffectSpam::DespawnPrefab(const engine::PooledHandle& instance) { Pool()->Despawn(instance); }

void FighterEffectSpam::DespawnPrefabs(std::vector<engine::PooledHandle>& instances) {
    // The handles stay in the list; the caller clears it so that none is handed back twice.
    for (const engine::PooledHandle& instance : instances) DespawnPrefab(instance);
}

engine::Vec3 FighterEffectSpam::CalculatorSpawnPosition(engine::Vec3 offset) {
    if (_tmpTrans == nullptr) {
        // Not made yet: the same point through the body (or the fighter) itself.
        return (_trans != nullptr ? _trans : &transform())->TransformPoint(offset);
    }
    // One anchor serves all calls, so its position is read at once and belongs to this offset only
    // until the next call.
    _tmpTrans->localPosition = offset;
    return _tmpTrans->position();
}

void FighterEffectSpam::Tint(engine::GameObject& instance, engine::Color color) {
    if (auto* sprite = instance.GetComponentInChildren<engine::SpriteRenderer>(true)) sprite->color = color;
    if (auto* particles = instance.GetComponentInChildren<engine::ParticleEmitter>(true)) {
        particles->startColor = color;
        particles->endColor = color.WithAlpha(0);
    }
}

void FighterEffectSpam::SpawnAura(const FighterEffectItem& item, engine::Color color) {
    // The aura sits on the sprite; item.offset plays no part here.
    const engine::Vec3 at = _spriteTrans != nullptr ? _spriteTrans->position() : transform().position();
    const float rotation = _trans != nullptr ? _trans->localRotationZ : 0.0f;
    engine::PooledHandle aura = SpawnPrefab(item.prefab, at, rotation);
    engine::GameObject* object = aura.object();
    if (object == nullptr) return;
    Tint(*object, color);
    engine::Vec3& scale = object->transform().localScale;
    scale = engine::Vector3::Scale(scale, effectScaleSize);
    objectSpawn.push_back(aura);
}

void FighterEffectSpam::ShowAura(bool on, bool /*grounded*/, engine::Color color) {
    if (on) {
        if (audioHandle != nullptr) {
            audioHandle->PlaySound(SoundIndex::KI_CHARGE_START);
            audioHandle->PlaySound(SoundIndex::KI_CHARGE_LOOP);
        }
        SpawnAura(auraPrefab, color);
        return;
    }
    // Only the loop is stopped; the start sound is left to play out.
    if (audioHandle != nullptr) audioHandle->StopSoundSmooth(SoundIndex::KI_CHARGE_LOOP);
    DespawnPrefabs(objectSpawn);
    objectSpawn.clear();
}

void FighterEffectSpam::ShowAuraTranform(bool on, engine::Color color) {
    if (on) {
        SpawnAura(tranformAuraPrefab, color);
        return;
    }
    // Takes down charge auras as well, since both kinds share the list.
    DespawnPrefabs(objectSpawn);
    objectSpawn.clear();
}

void FighterEffectSpam::SpawnJumpFX() {
    if (audioHandle != nullptr) audioHandle->PlaySound(SoundIndex::JUMP);
    (void)SpawnPrefab(jumpFXPrefab.prefab, CalculatorSpawnPosition(jumpFXPrefab.offset), 0);
}

void FighterEffectSpam::SpawnSmokeFX() {
    (void)SpawnPrefab(smokeFXPrefab.prefab, CalculatorSpawnPosition(smokeFXPrefab.offset), 0);
}

void FighterEffectSpam::SpawnBlockFX(engine::Vec3 position) { (void)SpawnPrefab(blockFxPrefab.prefab, position, 0); }

engine::GameObject* FighterEffectSpam::MakeBodyCopy(const FighterEffectItem& item) {
    if (item.prefab.empty()) return nullptr;
    auto tmpl = world().Service<engine::Resources>().Load<engine::Template>(item.prefab);
    if (!tmpl) return nullptr;
    const engine::Vec3 at = CalculatorSpawnPosition(item.offset);
    // Nothing here turns the anchor itself, so this is the body's rotation.
    const float rotation = _tmpTrans != nullptr ? _tmpTrans->rotationZ() : transform().rotationZ();
    engine::GameObject& copy = world().Instantiate(*tmpl);
    engine::Transform& t = copy.transform();
    t.SetPosition(at);
    t.SetRotationZ(rotation);
    // Multiplied axis by axis: (1, 2, 1) by (3, 3, 1) gives (3, 6, 1).
    t.localScale = engine::Vector3::Scale(t.localScale, effectScaleSize);
    engine::Transform* body = _trans != nullptr ? _trans : &transform();
    // Parented after it is placed; from here on the copy follows the body.
    copy.SetParent(&body->gameObject(), true);
    return &copy;
}

void FighterEffectSpam::ActiveSuperAuraFX() { (void)MakeBodyCopy(superAuraFx); }

void FighterEffectSpam::ActiveTransformAuraFx() {
    // This copy is outside objectSpawn, so hiding the auras does not remove it; the timed destroy
    // does.
    if (engine::GameObject* copy = MakeBodyCopy(tranformAuraPrefab)) world().Destroy(*copy, kTransformAuraSeconds);
}

}  // namespace game
