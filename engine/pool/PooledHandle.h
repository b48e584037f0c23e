#pragma once
// A handle to one use of a pooled object. Each spawn of the object is a new
// generation: a handle from an earlier use (the object went back to the pool,
// and maybe came out again) reads null and despawns nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

namespace detail {
enum class PoolSlotState { Available, Spawned, Returning };
// One pooled instance, shared by its pool and (weakly) by the handles to it.
struct PoolSlot {
    Ref<GameObject> object;
    std::string templatePath;
    Vec3 templateScale{1, 1, 1};  // the local scale the template built, given back at every spawn
    std::uint32_t generation = 0;
    PoolSlotState state = PoolSlotState::Available;
};
}  // namespace detail

class PooledHandle {
public:
    PooledHandle() = default;

    // The object while this use lasts; null once it went back or was destroyed.
    [[nodiscard]] GameObject* object() const;
    [[nodiscard]] bool IsValid() const { return object() != nullptr; }
    explicit operator bool() const { return IsValid(); }
    [[nodiscard]] std::uint32_t generation() const { return generation_; }
    // Same object and same use.
    [[nodiscard]] bool operator==(const PooledHandle& o) const {
        return !slot_.owner_before(o.slot_) && !o.slot_.owner_before(slot_) && generation_ == o.generation_;
    }

private:
    friend class NamedPool;
    PooledHandle(std::weak_ptr<detail::PoolSlot> slot, std::uint32_t generation)
        : slot_(std::move(slot)), generation_(generation) {}
    [[nodiscard]] std::shared_ptr<detail::PoolSlot> LiveSlot() const;

    std::weak_ptr<detail::PoolSlot> slot_;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
