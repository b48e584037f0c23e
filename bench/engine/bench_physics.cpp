// 10,000 OverlapBoxAll queries against 64 colliders (48 upright boxes, 8
// turned boxes, 8 circles, on an 8 x 8 grid, half of them one level below a
// parent, as fighters' bodies are). Goal: under 1 ms for the 10,000.
//
// Live: every query reads the transforms (the default). Synced: shapes are
// read once (autoSyncTransforms off), as a frame with many queries would.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"

namespace {

// Times one burst of box queries in four ways: with transforms read live or synced once per burst,
// and with hits returned in a new container or put into a reused vector. Each benchmark builds its
// own Arena, whose fixed layout and seed give all four the same colliders and points. An iteration
// is the whole burst of kQueries, so the reported time is for 10,000 queries and not for one.
constexpr int kQueries = 10000;

struct Arena {
    engine::World world;
    // Initialised from world, so it must stay declared after it: members are built in declaration
    // order.
    engine::Physics2D& physics = world.Service<engine::Physics2D>();
    std::vector<engine::Vec2> points;

    Arena() {
        for (int i = 0; i < 64; ++i) {
            // Column i % 8 and row i / 8, ten units apart: i = 11 lands at (30, 10).
            const engine::Vec2 at{static_cast<float>(i % 8) * 10, static_cast<float>(i / 8) * 10};
            engine::GameObject& holder = world.CreateObject("Holder");
            holder.transform().localPosition = {at.x, at.y, 0};
            engine::GameObject* owner = &holder;
            // Odd colliders sit on a mirrored child, so placing them takes the parent's transform
            // as well as their own.
            if (i % 2 == 1) {
                owner = &world.CreateObject("BODY", &holder);
                owner->transform().localScale = {-1, 1, 1};
            }
            // Even colliders go on layer 8 and odd ones on layer 9, 32 on each.
            owner->SetLayer(8 + i % 2);
            // The last column holds the 8 circles. As 7 is odd, all of them are on child objects.
            if (i % 8 == 7) {
                owner->AddComponent<engine::CircleCollider2D>(3.0f);
            } else {
                owner->AddComponent<engine::BoxCollider2D>(engine::Vec2{6, 8}, engine::Vec2{1, 0});
                // Column 3 holds the 8 turned boxes, also on mirrored children, which leaves 48
                // upright ones.
                if (i % 8 == 3) owner->transform().localRotationZ = 30;
            }
        }
        engine::Random rng(7);
        // The grid's positions run from 0 to 70, so the points also cover a margin around it.
        // Braces evaluate left to right, so x is drawn before y and the sequence is the same on
        // each run.
        for (int i = 0; i < kQueries; ++i) points.push_back({rng.Range(-5.0f, 80.0f), rng.Range(-5.0f, 80.0f)});
    }
};

void BM_OverlapBoxAll_Live(benchmark::State& state) {
    Arena arena;
    std::size_t found = 0;
    for (auto _ : state) {
        for (const engine::Vec2& p : arena.points) {
            auto hits = arena.physics.OverlapBoxAll(p, {3, 3}, 0);
            found += hits.size();
        }
        benchmark::DoNotOptimize(found);
    }
    // The total grows over all iterations, so it is divided by every query made: 45,000 hits in 3
    // iterations would give 1.5.
    state.counters["hits/query"] = static_cast<double>(found) / (static_cast<double>(state.iterations()) * kQueries);
}
BENCHMARK(BM_OverlapBoxAll_Live)->Unit(benchmark::kMillisecond);

void BM_OverlapBoxAll_LiveIntoBuffer(benchmark::State& state) {
    Arena arena;
    // Lives outside both loops so that its storage can be reused from query to query.
    std::vector<engine::Collider2D*> hits;
    std::size_t found = 0;
    for (auto _ : state) {
        for (const engine::Vec2& p : arena.points) {
            arena.physics.OverlapBoxAll(p, {3, 3}, 0, hits);
            found += hits.size();
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_OverlapBoxAll_LiveIntoBuffer)->Unit(benchmark::kMillisecond);

void BM_OverlapBoxAll_Synced(benchmark::State& state) {
    Arena arena;
    arena.physics.SetAutoSyncTransforms(false);
    std::vector<engine::Collider2D*> hits;
    std::size_t found = 0;
    for (auto _ : state) {
        // Nothing in the arena moves after it is built. The sync is repeated inside the loop so
        // that each burst pays for it.
        arena.physics.SyncTransforms();  // once per burst, as at the start of a frame
        for (const engine::Vec2& p : arena.points) {
            arena.physics.OverlapBoxAll(p, {3, 3}, 0, hits);
            found += hits.size();
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_OverlapBoxAll_Synced)->Unit(benchmark::kMillisecond);

// Differs from BM_OverlapBoxAll_Synced only in taking a new result per query, so the gap between
// the two is the price of that.
void BM_OverlapBoxAll_SyncedAllocating(benchmark::State& state) {
    Arena arena;
    arena.physics.SetAutoSyncTransforms(false);
    std::size_t found = 0;
    for (auto _ : state) {
        arena.physics.SyncTransforms();
        for (const engine::Vec2& p : arena.points) found += arena.physics.OverlapBoxAll(p, {3, 3}, 0).size();
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_OverlapBoxAll_SyncedAllocating)->Unit(benchmark::kMillisecond);

}  // namespace
