#pragma once
// Advances every registered Animated once a frame, in the Animate phase, in
// the order the objects were created (so the same scene runs the same way
// every time). Components register while they are active and enabled; an
// idle effect leaves the list, so it costs nothing.
#include <cstdint>
#include <vector>

#include "engine/anim/Animated.h"
#include "engine/core/Event.h"

namespace engine {

class World;

class AnimationSystem {
public:
    explicit AnimationSystem(World& world);
    ~AnimationSystem();
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    // `order`: the component's creation index. Adding twice keeps one entry.
    void Add(Animated& item, std::uint64_t order);
    // Safe while advancing: a removed item is not advanced afterwards.
    void Remove(Animated& item);
    [[nodiscard]] bool Contains(const Animated& item) const;
    [[nodiscard]] std::size_t Count() const;

    // One pass over the list (the frame hook calls this).
    void AdvanceAll(float deltaTime, float unscaledDeltaTime);

private:
    struct Item {
        std::uint64_t order;
        Animated* target;  // null once removed during a pass
    };
    void Merge();

    World& world_;
    SubscriptionToken hook_ = 0;
    std::vector<Item> items_;    // sorted by order
    std::vector<Item> arrivals_;  // added during a pass
    bool advancing_ = false;
};

}  // namespace engine
