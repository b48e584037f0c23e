// A save-sized record written to its stored JSON text and read back, the
// work done on every balance change.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "engine/serial/JsonRecord.h"

namespace {

// Times a nested, save-like record on its way to JSON text and back. Each type lists its stored
// keys once in Fields, which hands every key and a reference to its member to whatever visitor it
// is given. MakeRecord fills a BigRecord with fixed values, so all four benchmarks work on the
// same text. They time the round trip, the write, the read and the bare parse, and build their
// input before the timed loop starts.
struct Entry {
    int number_ = 0;
    bool isClaimed_ = false;
    template <class V>
    void Fields(V& v) {
        v("n", number_);
        v("ic", isClaimed_);
    }
};

struct Slot {
    int charId = -1;
    bool isWin = false;
    bool isUser = false;
    template <class V>
    void Fields(V& v) {
        v("CharId", charId);
        v("isWin", isWin);
        v("isUser", isUser);
    }
};

struct Round {
    bool unlock = false;
    std::vector<Slot> nodes;
    template <class V>
    void Fields(V& v) {
        v("unlock", unlock);
        v("nodes", nodes);
    }
};

// Mixes the shapes a save can hold: plain numbers, text, a fixed array, maps keyed by number and
// by text, nested lists and dates.
struct BigRecord {
    std::vector<int> counters;
    int stone[7] = {};
    int coins = 0;
    int gems = 0;
    float ratio = 0.0f;
    double precise = 0.0;
    std::string label;
    std::map<int, Entry> daily;
    std::vector<Round> rounds;
    std::map<std::string, int> keyed;
    engine::DateTime lastLogin;
    engine::DateTime starterPack;

    template <class V>
    void Fields(V& v) {
        // The array is stored as seven separate keys, not as a list: stone[3] goes under
        // "stone_3". The names are static, so no key text is built per visit, and the table must
        // have an entry for each index of the loop.
        static const char* const kStones[] = {"stone_0", "stone_1", "stone_2", "stone_3",
                                              "stone_4", "stone_5", "stone_6"};
        for (int i = 0; i < 7; ++i) v(kStones[i], stone[i]);
        // The stored key need not match the member's name: coins lives under "marev". Changing a
        // key here changes the text written.
        v("marev", coins);
        v("diamond", gems);
        v("ratio", ratio);
        v("precise", precise);
        v("label", label);
        v("counters", counters);
        v("dt", daily);
        v("rounds", rounds);
        v("keyed", keyed);
        v("lastLogin", lastLogin);
        v("starterPackTime", starterPack);
    }
};

BigRecord MakeRecord() {
    BigRecord r;
    for (int i = 0; i < 7; ++i) r.stone[i] = i * 37;
    r.coins = 1'234'567;
    r.gems = 8'910;
    r.ratio = 0.1f;
    // A third needs about 16 significant digits to come back as the same double, so number
    // formatting gets real work.
    r.precise = 1.0 / 3.0;
    r.label = "Tiếng Việt / 日本語 / Español";
    // Runs from -7 to 3474, and the first three values are negative.
    for (int i = 0; i < 60; ++i) r.counters.push_back(i * i - 7);
    // Filled by position, so this depends on Entry's member order: i = 3 gives number_ 9 and
    // isClaimed_ false.
    for (int i = 0; i < 20; ++i) r.daily[i] = {i * 3, i % 2 == 0};
    // Makes 30 slots in four rounds, of which only the round of 16 is unlocked.
    for (const int size : {16, 8, 4, 2}) {
        Round round;
        round.unlock = size == 16;
        // Also positional: the round of 8 gets charId 23 to 30, and only its first slot has isUser
        // set.
        for (int i = 0; i < size; ++i) round.nodes.push_back({23 + i, i % 2 == 0, i == 0});
        r.rounds.push_back(round);
    }
    // The map orders these keys as text, so level 10 comes before level 2.
    for (int i = 0; i < 40; ++i) r.keyed["campaign.star.level." + std::to_string(i)] = i;
    r.lastLogin = engine::DateTime(2024, 5, 6, 7, 8, 9, 123, engine::DateTimeKind::Utc);
    r.starterPack = engine::DateTime(2024, 5, 1);
    return r;
}

void BM_JsonRoundTrip(benchmark::State& state) {
    const BigRecord source = MakeRecord();
    // Measured once outside the loop, since the unchanged source gives the same text each time.
    const std::size_t size = engine::ToJsonText(source).size();
    // Kept across iterations, so from the second one on the read goes into a record that is
    // already filled.
    BigRecord target;
    for (auto _ : state) {
        const std::string text = engine::ToJsonText(source);
        const bool ok = engine::ReadInto(text, target);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(target.coins);
    }
    state.counters["text_bytes"] = static_cast<double>(size);
    // Counts the text once per iteration though it is both written and read, so the rate is for
    // whole round trips.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_JsonRoundTrip);

void BM_JsonWriteOnly(benchmark::State& state) {
    const BigRecord source = MakeRecord();
    for (auto _ : state) {
        std::string text = engine::ToJsonText(source);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_JsonWriteOnly);

void BM_JsonReadOnly(benchmark::State& state) {
    const std::string text = engine::ToJsonText(MakeRecord());
    BigRecord target;
    for (auto _ : state) {
        const bool ok = engine::ReadInto(text, target);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_JsonReadOnly);

// The parse alone, to tell the library's share of a read from ours.
void BM_JsonParseOnly(benchmark::State& state) {
    // The same text as in BM_JsonReadOnly, so the two times can be compared directly.
    const std::string text = engine::ToJsonText(MakeRecord());
    for (auto _ : state) {
        auto json = engine::ParseJson(text);
        benchmark::DoNotOptimize(json);
    }
}
BENCHMARK(BM_JsonParseOnly);

}  // namespace
