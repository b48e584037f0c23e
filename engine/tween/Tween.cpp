/*
 * Sets up and controls a tween by writing to the TweenCore it shares with the TweenSystem, so all
 * handles to one core see the same state. Setters return the handle for chaining and skip an empty
 * one.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/SequenceCore.h"

namespace engine {

Tween& Tween::SetDelay(float seconds) {
    if (core_) core_->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (core_) {
        core_->ease = ease;
        core_->overshoot = overshoot;
    }
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (core_) {
        // Keeps loops at -1 or at least 1: -5 becomes -1, 0 becomes 1 and 3 stays 3.
        core_->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        core_->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (core_) core_->unscaled = unscaledTime;
    return *this;
}

// `linked` has to be set along with the token, because an empty weak_ptr also reads as expired and
// would make an unlinked tween look dead.
Tween& Tween::SetTarget(const GameObject& target) {
    if (core_) {
        core_->target = &target;
        core_->life = target.LifeToken();
        core_->linked = true;
    }
    return *this;
}

Tween& Tween::SetTarget(const Component& target) {
    if (core_) {
        core_->target = &target;
        core_->life = target.LifeToken();
        core_->linked = true;
    }
    return *this;
}

// Changes the key alone; a life link made earlier stays in force.
Tween& Tween::SetTarget(const void* key) {
    if (core_) core_->target = key;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (core_) core_->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (core_) core_->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (core_) core_->onUpdate = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!core_ || core_->killed) return;
    auto keep = core_;  // a callback may drop the last other reference
    // Has to come before `killed` is set, since CompleteNow does nothing on a killed core.
    if (complete) keep->CompleteNow();
    keep->killed = true;
    if (auto* seq = dynamic_cast<SequenceCore*>(keep.get())) seq->KillChildren();
}

void Tween::Pause() {
    if (core_) core_->paused = true;
}

void Tween::Play() {
    if (core_) core_->paused = false;
}

// The target is checked here as well because its loss sets `killed` no sooner than the next
// Advance.
bool Tween::IsActive() const { return core_ && core_->Alive() && !core_->TargetGone(); }
bool Tween::IsPlaying() const { return IsActive() && !core_->paused; }

}  // namespace engine
