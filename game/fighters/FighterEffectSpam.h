#pragma once
// The fighter's effect spawner: auras, dust, smoke and sparks out of the
// shared "InGameEffect" pool, placed in the body's frame. Only the two
// transformation bursts are fresh copies; everything else goes back to the pool.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/pool/PooledHandle.h"
#include "game/fighters/FighterEffectItem.h"

namespace engine {
class GameObject;
class NamedPool;
class Transform;
}  // namespace engine

namespace game {

class AudioHandle;

class FighterEffectSpam : public engine::Component {
public:
    static constexpr const char* kPoolName = "InGameEffect";
    static constexpr const char* kAnchorName = "SpamEffPoint";
    static constexpr float kTransformAuraSeconds = 0.3f;

    engine::Transform* _trans = nullptr;        // the body: the fighter's first child
    engine::Transform* _spriteTrans = nullptr;  // the body's child "SPRITE"
    engine::Transform* _tmpTrans = nullptr;     // anchor under the body, made by Init
    AudioHandle* audioHandle = nullptr;

    // Offsets in world units for a fighter about 48 tall whose body origin is
    // its middle (the feet are 24 below).
    FighterEffectItem auraPrefab{"Effects/Aura", {}};
    FighterEffectItem chargeKiGround1Prefab{"Effects/KiGround1", {0, -22, 0}};
    FighterEffectItem chargeKiGround2Prefab{"Effects/KiGround2", {0, -22, 0}};
    FighterEffectItem tranformAuraPrefab{"Effects/TransformAura", {0, 0, 0}};
    FighterEffectItem superAuraFx{"Effects/SuperAura", {0, 0, 0}};
    FighterEffectItem jumpFXPrefab{"Effects/JumpDust", {0, -22, 0}};
    FighterEffectItem moveFXPrefab{"Effects/MoveDust", {-6, -22, 0}};
    FighterEffectItem smokeFXPrefab{"Effects/Smoke", {0, -16, 0}};
    FighterEffectItem groundSmash{"Effects/GroundSmash", {0, -22, 0}};
    FighterEffectItem blockFxPrefab{"Effects/BlockSpark", {}};

    engine::NamedPool* effectPool = nullptr;
    std::vector<engine::PooledHandle> objectSpawn;  // the auras shown now
    engine::Vec3 effectScaleSize{1, 1, 1};          // multiplies the aura scales

    // From the fighter's creation: the anchor, the pool and this spawner's
    // own templates (none made in advance). A second call changes nothing.
    void Init();
    // Registers the template with the pool once, making `preload` instances
    // then; `limit` is kept for the callers' sake and not enforced.
    void AddNewPrefab(const std::string& path, int preload, int limit);
    void AddPoolPrefab(const std::string& path, int preload, int limit) { AddNewPrefab(path, preload, limit); }

    // An empty path gives an empty handle and no log line.
    engine::PooledHandle SpawnPrefab(const std::string& path);
    engine::PooledHandle SpawnPrefab(const std::string& path, engine::Vec3 position, float rotationZ);
    void DespawnPrefab(const engine::PooledHandle& instance);
    // Returns each one; the caller clears the list.
    void DespawnPrefabs(std::vector<engine::PooledHandle>& instances);

    // The world position of an offset in the body's frame.
    engine::Vec3 CalculatorSpawnPosition(engine::Vec3 offset);

    void ShowAura(bool on, bool grounded, engine::Color color);
    void ShowAuraTranform(bool on, engine::Color color);
    // The landing callback of the motion controller.
    void SpawnJumpFX();
    void SpawnSmokeFX();
    void SpawnBlockFX(engine::Vec3 position);
    // The aura of a transformed fighter: stays on the body for the rest of the fight.
    void ActiveSuperAuraFX();
    // The flash at the start of a fight.
    void ActiveTransformAuraFx();

    // Gives the instance the colour: its sprite, or its particles.
    static void Tint(engine::GameObject& instance, engine::Color color);

private:
    [[nodiscard]] engine::NamedPool* Pool();
    void SpawnAura(const FighterEffectItem& item, engine::Color color);
    engine::GameObject* MakeBodyCopy(const FighterEffectItem& item);
};

}  // namespace game
