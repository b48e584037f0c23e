/*
 * Keeps the cached active-and-enabled flag in step with its inputs, and forwards enable changes,
 * routines and delayed calls to the World, passing the component itself as their owner.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

void Component::RefreshActiveAndEnabled() { activeAndEnabled_ = enabled_ && owner_ != nullptr && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Refreshed ahead of the early return below, so the cache is right even when no hook is due.
    RefreshActiveAndEnabled();
    // Before Awake, or on an inactive object, only the flags change and no hook is delivered.
    if (owner_ == nullptr || !awoken_ || !owner_->activeInHierarchy() || IsDestroyed()) return;
    if (enabled) {
        world().DeliverEnable(*this);
    } else {
        world().DeliverDisable(*this);
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    // The caller gets an empty handle when nothing was started, here and for an inactive owner.
    if (IsDestroyed() || owner_ == nullptr) return {};
    if (!owner_->activeInHierarchy()) {
        // A routine of an inactive object would never be stopped by its deactivation.
        LogWarning("[Routine] cannot start on inactive object \"" + owner_->name() + "\"");
        return {};
    }
    return world().routines().Start(std::move(routine), this);
}

void Component::StopCoroutine(const RoutineHandle& handle) { world().routines().Stop(handle); }

void Component::StopAllCoroutines() { world().routines().StopAll(this); }

void Component::Invoke(std::string name, float delaySeconds, std::function<void()> call) {
    world().routines().Invoke(this, std::move(name), delaySeconds, std::move(call));
}

void Component::CancelInvoke() { world().routines().CancelInvoke(this); }

void Component::CancelInvoke(std::string_view name) { world().routines().CancelInvoke(this, name); }

bool Component::IsInvoking(std::string_view name) const { return world().routines().IsInvoking(this, name); }

}  // namespace engine
