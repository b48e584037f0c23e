// The Animate-phase pass: creation order, arrivals and departures during a pass.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

struct Ticker : Component, Animated {
    std::vector<std::string>* log = nullptr;
    std::string label;
    std::function<void()> onTick;
    void AdvanceAnimation(float, float) override {
        log->push_back(label);
        if (onTick) onTick();
    }
    void Join() { world().Service<AnimationSystem>().Add(*this, CreationIndex()); }
    void Leave() { world().Service<AnimationSystem>().Remove(*this); }
};

}  // namespace

TEST(AnimationSystem, AdvancesInCreationOrderWithArrivalsWaitingForTheNextFrame) {
    World world;
    std::vector<std::string> log;
    auto make = [&](const char* label) -> Ticker& {
        auto& t = world.CreateObject(label).AddComponent<Ticker>();
        t.log = &log;
        t.label = std::string(label);
        return t;
    };
    Ticker& a = make("a");
    Ticker& b = make("b");
    Ticker& c = make("c");
    c.Join();
    a.Join();
    a.Join();  // once only
    // b joins during a's tick and c leaves during it: b waits a frame, c is skipped at once.
    a.onTick = [&] {
        b.Join();
        c.Leave();
    };
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    a.onTick = nullptr;
    log.clear();
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));  // b slots in by creation, ahead of later ones
    EXPECT_EQ(world.Service<AnimationSystem>().Count(), 2u);
}
