// The fight soak: many seeded story fights without a screen, the test bot
// against the opponent's AI, every hero against opponents taken from every
// chapter's levels, at every AI level of the table. Each fight runs to its
// result within a bound; then the same seed is fought again and its trace
// (one line a frame: both fighters' state, health, KI and position) must be
// the same, line for line.
//
//   build/release/bench/soak_fights [fights=1000] [max-frames=10800]
//
// Prints the fights, their results, the longest fight, every fight that did
// not end and every replay that differed; exits 1 when there is either.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/CampaignTable.h"
#include "tests/support/StoryFight.h"

namespace {

constexpr int kHeroes = 14;
constexpr int kChapters = 10;
constexpr int kLevels = 15;
constexpr int kAiLevels = 10;

struct Outcome {
    bool ended = false;
    bool won = false;
    int frames = 0;
    std::uint64_t trace = 0;  // FNV-1a of every trace line
};

std::uint64_t Mix(std::uint64_t hash, const std::string& line) {
    for (unsigned char c : line) hash = (hash ^ c) * 1099511628211ull;
    return (hash ^ '\n') * 1099511628211ull;
}

Outcome Fight(const fight_support::FightOptions& options, int maxFrames) {
    engine::LogCapture quiet;
    fight_support::StoryFight fight(options);
    Outcome out;
    out.trace = 14695981039346656037ull;
    for (int i = 0; i < maxFrames && !fight.Over(); ++i) {
        fight.Step();
        out.trace = Mix(out.trace, fight.TraceLine());
    }
    out.ended = fight.Over();
    out.won = out.ended && fight.PlayerWon();
    out.frames = fight.frames();
    return out;
}

// The opponents of every chapter's levels, from the shipped campaign table.
std::vector<std::vector<int>> Opponents() {
    engine::LogCapture quiet;
    engine::World world;
    engine::World::Scope scope(world);
    std::vector<std::vector<int>> all;
    const std::shared_ptr<const game::CampaignTable> table = game::CampaignTable::Load();
    for (int c = 0; c < kChapters; ++c) all.push_back(table ? table->ListEnemyId(c) : std::vector<int>{});
    return all;
}

std::string Describe(const fight_support::FightOptions& o) {
    return "seed " + std::to_string(o.seed) + ", hero " + std::to_string(o.hero) + " vs opponent " +
           std::to_string(o.opponent) + " (chapter " + std::to_string(o.chapter) + " level " + std::to_string(o.level) +
           "), AI level " + std::to_string(o.aiLevel);
}

}  // namespace

int main(int argc, char** argv) {
    const int fights = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const int maxFrames = argc > 2 ? std::max(60, std::atoi(argv[2])) : 3 * 60 * 60;
    const std::vector<std::vector<int>> opponents = Opponents();
    for (int c = 0; c < kChapters; ++c) {
        if (opponents[c].size() != static_cast<std::size_t>(kLevels)) {
            std::fprintf(stderr, "the campaign table has no %d levels for chapter %d\n", kLevels, c);
            return 1;
        }
    }

    const auto start = std::chrono::steady_clock::now();
    int won = 0, lost = 0, stuck = 0, differed = 0;
    int longest = -1;
    fight_support::FightOptions longestFight;
    for (int i = 0; i < fights; ++i) {
        // Heroes by turn, chapters by turn for each hero, levels and AI levels
        // walking their tables at other paces, so every pairing comes round.
        fight_support::FightOptions o;
        o.seed = 1000 + static_cast<std::uint64_t>(i);
        o.hero = i % kHeroes;
        o.chapter = (i / kHeroes) % kChapters;
        o.level = (i * 7 + i / (kHeroes * kChapters)) % kLevels;
        o.aiLevel = (i + i / kHeroes) % kAiLevels;
        o.opponent = opponents[o.chapter][o.level];

        const Outcome first = Fight(o, maxFrames);
        if (!first.ended) {
            ++stuck;
            std::printf("NOT ENDED after %d frames: %s\n", first.frames, Describe(o).c_str());
        } else if (first.won) {
            ++won;
        } else {
            ++lost;
        }
        if (first.frames > longest) {
            longest = first.frames;
            longestFight = o;
        }
        const Outcome replay = Fight(o, maxFrames);
        if (replay.trace != first.trace || replay.frames != first.frames) {
            ++differed;
            std::printf("REPLAY DIFFERS (%d frames, then %d): %s\n", first.frames, replay.frames, Describe(o).c_str());
        }
        if ((i + 1) % 100 == 0) std::printf("%d fights...\n", i + 1);
        std::fflush(stdout);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("fights %d (each fought twice) in %.1f s: won %d, lost %d, not ended %d; replays differing %d\n",
                fights, seconds, won, lost, stuck, differed);
    std::printf("longest fight %d frames (%.1f s of game): %s\n", longest, longest / 60.0,
                Describe(longestFight).c_str());
    return stuck == 0 && differed == 0 ? 0 : 1;
}
