#pragma once
// The remote-configuration service: tuning values a server can change after
// release. This is the local stand-in a player runs on the desktop: a fetch
// reads "remote_config.json" (an object of key -> number, text or bool) from
// the data folder on a worker thread; activation makes the fetched values the
// ones reads answer with and keeps a copy in the data folder, read back at the
// next start, so activated values survive across runs.
//
// Threading: the worker only fills a result slot under a mutex. Everything
// else (the fetch's completion, its log lines, the fetch information,
// activation and every read) happens on the main thread: the World's Input
// phase hands a finished fetch over, so no completion races a read.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>

#include "engine/core/Event.h"

namespace engine {

class World;

// One value the server holds for a key: JSON integers read as int64, other
// numbers as double.
using ConfigValue = std::variant<std::int64_t, double, std::string, bool>;
using ConfigValues = std::map<std::string, ConfigValue>;

class RemoteConfigService {
public:
    // How the fetch task ended, as its continuation sees it.
    enum class TaskEnd { Completed, Faulted, Cancelled };
    // The service's record of the last fetch.
    enum class FetchStatus { Success, Failure, Pending };
    enum class FailureReason { None, Throttled, Error };
    struct FetchInfo {
        FetchStatus status = FetchStatus::Pending;
        FailureReason reason = FailureReason::None;
        std::int64_t fetchTimeTicks = 0;     // device clock of the last successful fetch
        std::int64_t throttledEndTicks = 0;  // device clock when fetching is allowed again
    };
    // What a fetch produces; made off the main thread, applied on it.
    struct FetchResult {
        TaskEnd end = TaskEnd::Completed;
        FetchInfo info{};
        ConfigValues values{};  // the fetched set (only used when info.status is Success)
        std::string note{};     // a line for the log, written on the main thread
    };

    static constexpr const char* kServerFileName = "remote_config.json";
    static constexpr const char* kActivatedFileName = "remote_config.active.json";

    // `dataDir` empty keeps everything in memory (no server file, no kept
    // copy). `now` gives the device clock for the fetch time (ticks); empty
    // uses the World's device clock.
    RemoteConfigService(World& world, std::filesystem::path dataDir, std::function<std::int64_t()> now = {});
    virtual ~RemoteConfigService();
    RemoteConfigService(const RemoteConfigService&) = delete;
    RemoteConfigService& operator=(const RemoteConfigService&) = delete;

    // Starts a fetch that always asks the server (cache age 0) on a worker
    // thread; `continuation` runs on the main thread when the task ends. A
    // second fetch while one runs is refused (false, logged).
    bool FetchAsync(std::function<void(TaskEnd)> continuation);
    [[nodiscard]] bool FetchRunning() const;
    // Main thread: hands a finished fetch over (its information, its values,
    // then its continuation). The World's Input phase calls it every frame.
    void DeliverFinishedFetch();
    // Blocks the calling thread until the running fetch's worker has stored
    // its result (true), or the time is up (false). For tests and tools that
    // must not step frames blindly; the game never waits.
    bool WaitForFetchResult(int milliseconds = 5000) const;

    [[nodiscard]] const FetchInfo& Info() const { return info_; }
    // Makes the last fetched set the active one and keeps a copy. False when
    // nothing new was fetched since the last activation.
    bool Activate();

    // The active value for a key; nullopt when the service has none.
    [[nodiscard]] std::optional<ConfigValue> Value(const std::string& key) const;
    // Typed reads that fail (nullopt) when the key is missing or holds a value
    // of another type. A long accepts an integer, or a finite number that fits
    // (truncated toward zero); a double accepts any finite number.
    [[nodiscard]] std::optional<std::int64_t> GetLong(const std::string& key) const;
    [[nodiscard]] std::optional<double> GetDouble(const std::string& key) const;
    [[nodiscard]] std::optional<std::string> GetString(const std::string& key) const;
    [[nodiscard]] std::optional<bool> GetBool(const std::string& key) const;
    [[nodiscard]] ConfigValues ActiveValues() const;

    // Parses a server or kept file's text; malformed text gives nullopt and an
    // error in `error`. Members of unusable kinds (null, arrays, objects) are
    // skipped and named in `error`. Never logs: it runs on the worker.
    [[nodiscard]] static std::optional<ConfigValues> ParseValues(const std::string& text, std::string& error);

protected:
    // Main thread: a self-contained job for the worker (it must not touch the
    // service, which may be destroyed while it runs to its end).
    [[nodiscard]] virtual std::function<FetchResult()> MakeFetch();
    [[nodiscard]] std::int64_t Now() const;
    [[nodiscard]] const std::filesystem::path& DataDir() const { return dataDir_; }

private:
    struct Slot {
        std::mutex mutex;
        std::condition_variable stored;
        std::optional<FetchResult> result;
    };

    void LoadActivatedCopy();
    void SaveActivatedCopy() const;

    World& world_;
    std::filesystem::path dataDir_;
    std::function<std::int64_t()> now_;
    SubscriptionToken hook_ = 0;

    std::shared_ptr<Slot> slot_;  // shared with the running worker
    std::thread worker_;
    bool running_ = false;
    std::function<void(TaskEnd)> continuation_;

    FetchInfo info_{};
    std::optional<ConfigValues> fetched_;  // fetched but not yet activated
    mutable std::mutex activeMutex_;       // reads may come while an activation runs
    ConfigValues active_;
};

}  // namespace engine
