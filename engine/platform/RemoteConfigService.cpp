/*
 * Keeps configuration values in two stages: a worker thread reads and parses the server file, and
 * Activate turns the fetched set into the one the getters read. A result travels from the worker
 * through a mutex-guarded slot to DeliverFinishedFetch, which runs in the Input phase, updates the
 * fetch record and calls the continuation. A fetch alone changes nothing a getter returns.
 * Activated values are also saved in the data folder and loaded by the constructor, so the next
 * run starts from them. The worker shares ownership of the slot because it may outlive the
 * service.
 */
#include "engine/platform/RemoteConfigService.h"

#include "engine/platform/AtomicFile.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// How long the quit waits for a fetch that has not finished.
constexpr auto kQuitWait = std::chrono::milliseconds(1000);

// Returning nullopt with exists set to true means the path is there but cannot be read; callers
// treat that differently from a missing file. An empty file gives an empty string, which
// ParseValues then rejects as invalid JSON.
std::optional<std::string> ReadWholeFile(const fs::path& path, bool& exists) {
    std::error_code ec;
    exists = fs::exists(path, ec);
    if (!exists) return std::nullopt;
    // A pipe or a device in its place could block the read for ever.
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

// A sorted map, as the values are: inserting into the insertion-ordered kind
// looks every key up by a scan, which makes large files quadratic.
nlohmann::json ToJson(const ConfigValues& values) {
    nlohmann::json out = nlohmann::json::object();
    // The visitor writes each value with the type it holds, so an integer 5 becomes 5 and a double
    // 5 becomes 5.0, and ParseValues reads both back as the same types.
    for (const auto& [key, value] : values)
        std::visit([&out, &k = key](const auto& v) { out[k] = v; }, value);
    return out;
}

}  // namespace

RemoteConfigService::RemoteConfigService(World& world, fs::path dataDir, std::function<std::int64_t()> now)
    : world_(world), dataDir_(std::move(dataDir)), now_(std::move(now)), slot_(std::make_shared<Slot>()) {
    hook_ = world_.AddFrameHook(FramePhase::Input, [this] { DeliverFinishedFetch(); });
    // The kept values are loaded here, so the getters can answer from them before any fetch has
    // been made.
    LoadActivatedCopy();
}

RemoteConfigService::~RemoteConfigService() {
    world_.RemoveFrameHook(hook_);
    if (!worker_.joinable()) return;
    // A fetch that has finished is joined. One that has not (a server that
    // never answers) must not hold up the quit: it gets about a second, then
    // is left to end on its own; the job owns everything it touches.
    bool finished = false;
    {
        // Delivery joins the worker, so one that is still joinable here has a result nobody was
        // told about. Its continuation is not called.
        std::unique_lock lock(slot_->mutex);
        finished = slot_->stored.wait_for(lock, kQuitWait, [this] { return slot_->result.has_value(); });
    }
    if (finished) {
        worker_.join();
    } else {
        LogWarning("[RemoteConfigService] a fetch still running at quit is left to end on its own");
        worker_.detach();
    }
}

// Without a clock function of its own, the service uses the World's device time.
std::int64_t RemoteConfigService::Now() const { return now_ ? now_() : world_.DeviceNowTicks(); }

// The error text has two uses: with nullopt it says why the whole text was refused, and with
// values it lists the keys that were skipped. Callers therefore check it after a success too.
std::optional<ConfigValues> RemoteConfigService::ParseValues(const std::string& text, std::string& error) {
    // Sorted by key like ConfigValues; see ToJson on the ordered kind.
    const auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!json.is_object()) {
        error = "not a JSON object of key -> value";
        return std::nullopt;
    }
    ConfigValues values;
    std::string skipped;
    // The object comes sorted as ConfigValues is, so every key goes at the end.
    auto put = [&values](const std::string& key, ConfigValue v) { values.emplace_hint(values.end(), key, std::move(v)); };
    for (const auto& [key, value] : json.items()) {
        if (value.is_boolean()) {
            put(key, value.get<bool>());
        } else if (value.is_number_integer() && !value.is_number_unsigned()) {
            // The library counts unsigned numbers as integers as well, and parses -5 as signed but
            // 5 as unsigned, so this branch gets the negative ones.
            put(key, value.get<std::int64_t>());
        } else if (value.is_number_unsigned()) {
            const auto u = value.get<std::uint64_t>();
            // 9223372036854775807 still fits and stays an integer; 9223372036854775808 is kept as
            // a double, which GetLong then reports as not fitting.
            if (u <= static_cast<std::uint64_t>(INT64_MAX)) put(key, static_cast<std::int64_t>(u));
            else put(key, static_cast<double>(u));
        } else if (value.is_number_float()) {
            put(key, value.get<double>());
        } else if (value.is_string()) {
            put(key, value.get<std::string>());
        } else {
            // Null, arrays and nested objects end up here; one such value does not spoil the rest
            // of the file.
            skipped += (skipped.empty() ? "" : ", ") + key;
        }
    }
    if (!skipped.empty()) error = "skipped values that are not a number, text or bool: " + skipped;
    return values;
}

std::function<RemoteConfigService::FetchResult()> RemoteConfigService::MakeFetch() {
    const fs::path file = dataDir_.empty() ? fs::path{} : dataDir_ / kServerFileName;
    // The path and the time are taken now, on the calling thread, and captured by value. The job
    // must not touch the service or the World, since it runs on the worker and can go on after
    // both are gone.
    const std::int64_t now = Now();
    return [file, now]() -> FetchResult {
        FetchResult r;
        bool exists = false;
        if (file.empty()) {
            r.info = {FetchStatus::Success, FailureReason::None, now, 0};
            return r;  // no data folder: the server has nothing for us
        }
        const auto text = ReadWholeFile(file, exists);
        if (!exists) {
            r.info = {FetchStatus::Success, FailureReason::None, now, 0};
            return r;  // no server file: the server holds no values, so defaults apply
        }
        if (!text) {
            r.end = TaskEnd::Faulted;
            r.info = {FetchStatus::Failure, FailureReason::Error, 0, 0};
            r.note = "[RemoteConfigService] cannot read " + file.string();
            return r;
        }
        std::string error;
        auto values = ParseValues(*text, error);
        if (!values) {
            r.end = TaskEnd::Faulted;
            r.info = {FetchStatus::Failure, FailureReason::Error, 0, 0};
            r.note = "[RemoteConfigService] " + file.string() + " is " + error + "; the fetch failed";
            return r;
        }
        // Skipped keys do not fail the fetch: the note goes out as a warning and the remaining
        // values count.
        if (!error.empty()) r.note = "[RemoteConfigService] " + file.string() + ": " + error;
        r.info = {FetchStatus::Success, FailureReason::None, now, 0};
        r.values = std::move(*values);
        return r;
    };
}

// Returns false when refused, and the given continuation is then dropped without being called.
// Otherwise it runs later from DeliverFinishedFetch, never from inside this call.
bool RemoteConfigService::FetchAsync(std::function<void(TaskEnd)> continuation) {
    if (running_) {
        LogWarning("[RemoteConfigService] a fetch is already running; this one is refused");
        return false;
    }
    if (worker_.joinable()) worker_.join();  // the previous worker has already stored its result
    running_ = true;
    continuation_ = std::move(continuation);
    std::function<FetchResult()> job = MakeFetch();
    std::shared_ptr<Slot> slot = slot_;
    worker_ = std::thread([job = std::move(job), slot] {
        FetchResult r;
        // An exception leaving a thread's function would end the whole program, so each one is
        // turned into a faulted result, which also lets the running fetch come to an end.
        try {
            r = job();
        } catch (const std::exception& e) {
            r = FetchResult{TaskEnd::Faulted, {FetchStatus::Failure, FailureReason::Error, 0, 0}, {},
                            std::string("[RemoteConfigService] the fetch failed: ") + e.what()};
        } catch (...) {
            r = FetchResult{TaskEnd::Faulted, {FetchStatus::Failure, FailureReason::Error, 0, 0}, {},
                            "[RemoteConfigService] the fetch failed"};
        }
        {
            std::lock_guard lock(slot->mutex);
            // The result is stored under the lock before the notification, so a waiter that wakes
            // up finds it there.
            slot->result = std::move(r);
        }
        slot->stored.notify_all();
    });
    return true;
}

bool RemoteConfigService::FetchRunning() const { return running_; }

// This only waits for the result to be stored and leaves it in the slot; DeliverFinishedFetch
// still has to run before the fetch counts as finished. False means a timeout, or no fetch
// running.
bool RemoteConfigService::WaitForFetchResult(int milliseconds) const {
    if (!running_) return false;
    std::unique_lock lock(slot_->mutex);
    return slot_->stored.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                  [this] { return slot_->result.has_value(); });
}

void RemoteConfigService::DeliverFinishedFetch() {
    if (!running_) return;
    std::optional<FetchResult> result;
    {
        std::lock_guard lock(slot_->mutex);
        // Swapping with an empty optional takes the result and clears the slot in one step, so the
        // next fetch cannot mistake this result for its own. The lock is released before the
        // continuation runs.
        result.swap(slot_->result);
    }
    if (!result) return;
    if (worker_.joinable()) worker_.join();
    // Cleared before the continuation is called, so that the continuation can start another fetch
    // without being refused.
    running_ = false;
    if (!result->note.empty()) {
        if (result->end == TaskEnd::Completed) LogWarning(result->note);
        else LogError(result->note);
    }
    // A cancelled fetch leaves the record of the last one as it was.
    if (result->end != TaskEnd::Cancelled) {
        const std::int64_t lastSuccess = info_.fetchTimeTicks;
        info_ = result->info;
        // A failed fetch keeps the time of the last successful one, and the values fetched earlier
        // stay ready to be activated.
        if (info_.status != FetchStatus::Success) info_.fetchTimeTicks = lastSuccess;
        if (info_.status == FetchStatus::Success) fetched_ = std::move(result->values);
    }
    // Moved out and cleared before the call: if the continuation starts a new fetch, that stores
    // its own continuation here, and clearing afterwards would lose it.
    auto continuation = std::move(continuation_);
    continuation_ = nullptr;
    if (continuation) continuation(result->end);
}

// Each fetched set can be activated once; a second call without a new successful fetch returns
// false and changes nothing. The new set replaces the old one whole, so keys absent from it
// disappear.
bool RemoteConfigService::Activate() {
    if (!fetched_) return false;
    {
        // The lock covers only the swap of values, because SaveActivatedCopy takes the same mutex
        // again through ActiveValues.
        std::lock_guard lock(activeMutex_);
        active_ = std::move(*fetched_);
    }
    fetched_.reset();
    SaveActivatedCopy();
    return true;
}

// Gives a copy, since a reference into the map would dangle once Activate replaces it.
std::optional<ConfigValue> RemoteConfigService::Value(const std::string& key) const {
    std::lock_guard lock(activeMutex_);
    auto it = active_.find(key);
    if (it == active_.end()) return std::nullopt;
    return it->second;
}

ConfigValues RemoteConfigService::ActiveValues() const {
    std::lock_guard lock(activeMutex_);
    return active_;
}

std::optional<std::int64_t> RemoteConfigService::GetLong(const std::string& key) const {
    const auto v = Value(key);
    if (!v) return std::nullopt;
    if (const auto* i = std::get_if<std::int64_t>(&*v)) return *i;
    if (const auto* d = std::get_if<double>(&*v)) {
        // 2^63 is exactly representable; anything at or beyond it does not fit.
        if (!std::isfinite(*d) || *d >= 9223372036854775808.0 || *d < -9223372036854775808.0) return std::nullopt;
        // The fraction is cut off towards zero: 2.9 gives 2 and -2.9 gives -2. The range check has
        // to come first, as converting a double that does not fit is undefined.
        return static_cast<std::int64_t>(*d);
    }
    return std::nullopt;
}

std::optional<double> RemoteConfigService::GetDouble(const std::string& key) const {
    const auto v = Value(key);
    if (!v) return std::nullopt;
    if (const auto* d = std::get_if<double>(&*v)) {
        if (!std::isfinite(*d)) return std::nullopt;
        return *d;
    }
    // Large integers can lose precision here: 9007199254740993 comes back as 9007199254740992.
    if (const auto* i = std::get_if<std::int64_t>(&*v)) return static_cast<double>(*i);
    return std::nullopt;
}

std::optional<std::string> RemoteConfigService::GetString(const std::string& key) const {
    const auto v = Value(key);
    if (!v) return std::nullopt;
    // Nothing is converted to text: a stored number 5 gives nullopt, not "5".
    if (const auto* s = std::get_if<std::string>(&*v)) return *s;
    return std::nullopt;
}

std::optional<bool> RemoteConfigService::GetBool(const std::string& key) const {
    const auto v = Value(key);
    if (!v) return std::nullopt;
    // Only a real JSON bool counts; the number 1 and the text "true" both give nullopt.
    if (const auto* b = std::get_if<bool>(&*v)) return *b;
    return std::nullopt;
}

void RemoteConfigService::LoadActivatedCopy() {
    if (dataDir_.empty()) return;
    const fs::path file = dataDir_ / kActivatedFileName;
    bool exists = false;
    const auto text = ReadWholeFile(file, exists);
    // A missing file is normal before the first activation, so it is passed over without a log
    // line.
    if (!exists) return;
    std::string error;
    std::optional<ConfigValues> values = text ? ParseValues(*text, error) : std::nullopt;
    if (!values) {
        LogWarning("[RemoteConfigService] the kept values in " + file.string() + " cannot be read (" +
                   (text ? error : std::string("unreadable")) + "); the built-in defaults apply until a fetch");
        return;
    }
    if (!error.empty()) LogWarning("[RemoteConfigService] " + file.string() + ": " + error);
    std::lock_guard lock(activeMutex_);
    active_ = std::move(*values);
}

void RemoteConfigService::SaveActivatedCopy() const {
    if (dataDir_.empty()) return;
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    // ActiveValues copies the map under its lock, so the slower formatting and writing happen
    // without holding it. Invalid UTF-8 in a value is replaced in the output, where the default
    // handling would throw.
    const std::string text = ToJson(ActiveValues()).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::string error;
    // A failed write is only logged: the values stay active for this run, and Activate still
    // returns true.
    if (!WriteFileAtomically(dataDir_ / kActivatedFileName, text, error))
        LogError("[RemoteConfigService] cannot keep the activated values: " + error);
}

}  // namespace engine
