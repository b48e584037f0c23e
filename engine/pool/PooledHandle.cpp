/*
 * Tells whether a handle's use is still going on, by comparing its generation and the slot's
 * state.
 */
#include "engine/pool/PooledHandle.h"

#include "engine/core/GameObject.h"

namespace engine {

std::shared_ptr<detail::PoolSlot> PooledHandle::LiveSlot() const {
    auto slot = slot_.lock();
    if (!slot || slot->state != detail::PoolSlotState::Spawned || slot->generation != generation_) return nullptr;
    return slot;
}

// LiveSlot does not check the object, so a destroyed one gives null here.
GameObject* PooledHandle::object() const {
    auto slot = LiveSlot();
    return slot ? slot->object.get() : nullptr;
}

}  // namespace engine
