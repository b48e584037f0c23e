/*
 * Keeps a list of animated objects sorted by creation order and walks it once per frame from a
 * World hook. The walked list must not change size during a pass, so additions are parked in a
 * second list and removals only blank their slot; when the pass ends, blanks are erased and the
 * parked items merged in.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

AnimationSystem::AnimationSystem(World& world) : world_(world) {
    hook_ = world_.AddFrameHook(FramePhase::Animate,
                                [this] { AdvanceAll(world_.deltaTime(), world_.unscaledDeltaTime()); });
}

// The hook captures `this`, so it must not outlive the system.
AnimationSystem::~AnimationSystem() { world_.RemoveFrameHook(hook_); }

void AnimationSystem::Add(Animated& item, std::uint64_t order) {
    if (Contains(item)) return;
    if (advancing_) {
        arrivals_.push_back({order, &item});
        return;
    }
    // upper_bound puts an item after those of equal order, so ties keep the order in which they
    // were added.
    auto at = std::upper_bound(items_.begin(), items_.end(), order,
                               [](std::uint64_t o, const Item& i) { return o < i.order; });
    items_.insert(at, {order, &item});
}

void AnimationSystem::Remove(Animated& item) {
    auto drop = [&](std::vector<Item>& list) {
        // Erasing here would shift the items under the running index and skip one. An object
        // removed and added again within a pass no longer matches its blanked slot, so it goes to
        // the arrivals and next advances in the following pass.
        if (advancing_) {
            for (Item& i : list)
                if (i.target == &item) i.target = nullptr;
        } else {
            std::erase_if(list, [&](const Item& i) { return i.target == &item; });
        }
    };
    drop(items_);
    std::erase_if(arrivals_, [&](const Item& i) { return i.target == &item; });
}

bool AnimationSystem::Contains(const Animated& item) const {
    auto is = [&](const Item& i) { return i.target == &item; };
    return std::any_of(items_.begin(), items_.end(), is) || std::any_of(arrivals_.begin(), arrivals_.end(), is);
}

std::size_t AnimationSystem::Count() const {
    return static_cast<std::size_t>(std::count_if(items_.begin(), items_.end(),
                                                  [](const Item& i) { return i.target != nullptr; })) +
           arrivals_.size();
}

void AnimationSystem::AdvanceAll(float deltaTime, float unscaledDeltaTime) {
    if (advancing_) return;  // a nested pass would advance things twice
    advancing_ = true;
    const std::size_t n = items_.size();  // arrivals wait for the next frame
    // The slot is read again at each step, so an object removed by an earlier one is passed over.
    for (std::size_t i = 0; i < n; ++i)
        if (Animated* target = items_[i].target) target->AdvanceAnimation(deltaTime, unscaledDeltaTime);
    advancing_ = false;
    std::erase_if(items_, [](const Item& i) { return i.target == nullptr; });
    Merge();
}

void AnimationSystem::Merge() {
    for (const Item& a : arrivals_) {
        auto at = std::upper_bound(items_.begin(), items_.end(), a.order,
                                   [](std::uint64_t o, const Item& i) { return o < i.order; });
        items_.insert(at, a);
    }
    arrivals_.clear();
}

}  // namespace engine
