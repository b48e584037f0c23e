// The end-of-frame commit of the preferences store. Goal: 50 dirty keys
// committed to a file store in under 1 ms, and nothing at all when clean.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace {
namespace fs = std::filesystem;

class ScratchFolder {
public:
    ScratchFolder() {
        std::random_device entropy;
        path_ = fs::temp_directory_path() /
                ("brawl-bench-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(entropy()));
        fs::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    [[nodiscard]] const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// A store shaped like a player's: a few hundred integer keys and the JSON
// records, then a frame that touches 50 of them (45 numbers, 5 texts, one of
// them the main save record).
void BM_Commit50DirtyKeys(benchmark::State& state) {
    ScratchFolder folder;
    auto store = engine::PreferenceStore::OpenFile(folder.Path() / "prefs.db");
    std::vector<std::string> intKeys;
    for (int i = 0; i < 400; ++i) intKeys.push_back("campaign.star.level." + std::to_string(i));
    for (const std::string& key : intKeys) store->SetInt(key, 0);
    const std::string record(3000, 'r');
    store->SetString("SAVE_GAME_DATA", record);
    store->Save();

    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (int i = 0; i < 45; ++i) store->SetInt(intKeys[static_cast<std::size_t>((round * 45 + i) % 400)], round);
        for (int i = 0; i < 4; ++i) store->SetString("record." + std::to_string(i), std::to_string(round) + record.substr(0, 200));
        store->SetString("SAVE_GAME_DATA", std::to_string(round) + record);
        state.ResumeTiming();
        store->CommitDirty();
    }
    if (store->DirtyCount() != 0) state.SkipWithError("commit failed");
}
BENCHMARK(BM_Commit50DirtyKeys)->Unit(benchmark::kMicrosecond);

void BM_CommitWhenClean(benchmark::State& state) {
    ScratchFolder folder;
    auto store = engine::PreferenceStore::OpenFile(folder.Path() / "prefs.db");
    store->SetInt("SoundOn", 1);
    store->Save();
    for (auto _ : state) {
        store->CommitDirty();
        benchmark::DoNotOptimize(store->DirtyCount());
    }
}
BENCHMARK(BM_CommitWhenClean);

}  // namespace
