/*
 * Puts typed, never-throwing lookups in front of the remote-configuration service. ConnectService
 * installs a reader that finds the service in the World at each call, and FetchDataAsync starts a
 * fetch whose end reaches FetchComplete through AnalyticsManager. Every getter goes through Ask,
 * which gives no answer until AnalyticsManager is initialised and a reader is installed; the
 * getter then returns its caller's default. The named accessors at the end pair each key with its
 * built-in value and narrow or compare the result.
 */
#include "game/services/RemoteConfig.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/serial/DateTime.h"
#include "game/services/AnalyticsManager.h"

namespace game {
namespace {

// A remote long narrowed to 32 bits; a value that does not fit reads as the default.
int Narrow(long value, long fallback) {
    // The test comes before the cast, so a value is never silently wrapped. With a 64-bit long,
    // 3000000000 is above the int maximum of 2147483647 and gives the fallback.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return static_cast<int>(fallback);
    return static_cast<int>(value);
}

}  // namespace

RemoteConfig::RemoteConfig() {
    // The getters fall back to the default their caller passes and do not look in this map. A
    // built-in value therefore has to change in RemoteValue, which feeds both this table and the
    // named accessors.
    defaults = {
        {RemoteKey::TimeShowInter, RemoteValue::TimeShowInter},
        {RemoteKey::LevelShowInter, RemoteValue::LevelShowInter},
        {RemoteKey::VersionCurrent, 0L},
        {RemoteKey::LockUpdate, 0L},
        {RemoteKey::StartSaleX2, RemoteValue::StartSaleX2},
        {RemoteKey::Tutorial_SkipAd, RemoteValue::Tutorial_SkipAd},
        {RemoteKey::Test_IAP, RemoteValue::Test_IAP},
        {RemoteKey::BASE_COIN_WIN, RemoteValue::BASE_COIN_WIN},
        {RemoteKey::BASE_COINMAP_WIN, RemoteValue::BASE_COINMAP_WIN},
        {RemoteKey::BASE_COINLEVEL_WIN, RemoteValue::BASE_COINLEVEL_WIN},
        {RemoteKey::ShowPackInGame, RemoteValue::ShowPackInGame},
        {RemoteKey::IDPackX2, RemoteValue::IDPackX2},
        {RemoteKey::APPID_ANDROID, std::string(RemoteValue::APPID_ANDROID)},
        {RemoteKey::APPID, std::string(RemoteValue::APPID)},
        {"show_inter", 0L},
        {"lock_luckycard", 1L},
        {"rate_popup_free", 3L},
        {"random_fragment", 0L},
        {"show_att", 0L},
        {"level_show_att", 1L},
        {"lock_feature", 1L},
    };
}

// Characters are compared with plain ASCII ranges, so the locale has no say. "com.my_game2"
// passes; "a&b" fails at the "&", and an empty id fails at once.
bool RemoteConfig::LooksLikeApplicationId(const std::string& id) {
    if (id.empty()) return false;
    for (char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
        if (!ok) return false;
    }
    return true;
}

namespace {

// Null both when there is no World and when the World has no such service, so callers need only
// one check.
engine::RemoteConfigService* Service() {
    engine::World* world = engine::World::CurrentOrNull();
    return world == nullptr ? nullptr : world->FindService<engine::RemoteConfigService>();
}

std::string TicksText(std::int64_t ticks) { return engine::DateTime(ticks).ToRoundTripString(); }

}  // namespace

void RemoteConfig::ConnectService() {
    if (service) return;
    // Looked up at each read, so a service replaced or gone is never dangling.
    service = [](const std::string& key) -> std::optional<Value> {
        engine::RemoteConfigService* s = Service();
        std::optional<Value> out;
        if (s == nullptr) return out;
        const std::optional<engine::ConfigValue> v = s->Value(key);
        if (!v) return out;
        // The cases follow the order of the alternatives in ConfigValue: integer, double, string,
        // then bool as the default. If that order changes, std::get throws on the mismatch and Ask
        // turns the exception into "no answer". Each emplace names its type, so no implicit
        // conversion can pick another alternative.
        switch (v->index()) {
            case 0: {
                // Where long has 32 bits, an integer that does not fit leaves `out` empty, and the
                // caller's default is used instead of a cut-off number.
                const std::int64_t i = std::get<std::int64_t>(*v);
                if (i >= std::numeric_limits<long>::min() && i <= std::numeric_limits<long>::max())
                    out.emplace(std::in_place_type<long>, static_cast<long>(i));
                break;
            }
            case 1: out.emplace(std::in_place_type<double>, std::get<double>(*v)); break;
            case 2: out.emplace(std::in_place_type<std::string>, std::get<std::string>(*v)); break;
            default: out.emplace(std::in_place_type<bool>, std::get<bool>(*v)); break;
        }
        return out;
    };
}

// Without a service no completion follows, so IsInit stays false on that path.
void RemoteConfig::FetchDataAsync() {
    engine::RemoteConfigService* s = Service();
    if (s == nullptr) {
        engine::LogWarning("[RemoteConfig] no remote-configuration service: the built-in values stay");
        return;
    }
    // The continuation finds the wrapper again through the manager: the
    // wrapper lives in it, and a fetch may end after a test replaced the World.
    s->FetchAsync([](engine::RemoteConfigService::TaskEnd end) {
        if (!AnalyticsManager::Exists()) return;
        AnalyticsManager::instance().remote.FetchComplete(end);
    });
}

// The task's end only chooses the first log line. Whether the fetched values are activated depends
// on the status the service itself reports.
void RemoteConfig::FetchComplete(engine::RemoteConfigService::TaskEnd end) {
    using TaskEnd = engine::RemoteConfigService::TaskEnd;
    using Status = engine::RemoteConfigService::FetchStatus;
    using Reason = engine::RemoteConfigService::FailureReason;
    try {
        if (end == TaskEnd::Cancelled) engine::LogInfo("Fetch canceled.");
        else if (end == TaskEnd::Faulted) engine::LogInfo("Fetch encountered an error.");
        else engine::LogInfo("Fetch completed successfully!");
        if (engine::RemoteConfigService* s = Service()) {
            const auto& info = s->Info();
            switch (info.status) {
                case Status::Success:
                    // Reads see values as last activated, so fetched values have no effect before
                    // this call.
                    s->Activate();
                    engine::LogInfo("Remote data loaded and ready (last fetch time " + TicksText(info.fetchTimeTicks) + ").");
                    break;
                case Status::Failure:
                    if (info.reason == Reason::Throttled)
                        engine::LogInfo("Fetch throttled until " + TicksText(info.throttledEndTicks));
                    else
                        engine::LogInfo("Fetch failed for unknown reason");
                    break;
                case Status::Pending:
                    engine::LogInfo("Latest Fetch call still pending.");
                    break;
            }
        }
    } catch (...) {
        // Nothing of a failed completion may reach the game: the defaults stay.
    }
    // Set after the try block, so it becomes true for a cancelled, failed or throwing completion
    // as well as for a successful one.
    IsInit = true;
    engine::LogInfo("[RemoteConfig] remote configuration started");
}

// The IsInit tested here is the one of AnalyticsManager, not this class's own flag. The reader is
// a public, replaceable function, so whatever it throws is caught here and every getter is covered
// at once.
std::optional<RemoteConfig::Value> RemoteConfig::Ask(const std::string& key) const {
    if (!AnalyticsManager::instance().IsInit || !service) return std::nullopt;
    try {
        return service(key);
    } catch (...) {
        return std::nullopt;  // a failed read is the caller's default, silently
    }
}

// Accepts a long or a double. A string or a bool stored under the key gives the default, even a
// string that spells a number.
long RemoteConfig::GetLongValue(const std::string& key, long valueDefault) const {
    const auto v = Ask(key);
    if (!v) return valueDefault;
    if (const long* l = std::get_if<long>(&*v)) return *l;
    if (const double* d = std::get_if<double>(&*v)) {
        // Casting a double that does not fit in a long is undefined. The limit 9.2e18 lies just
        // below 2^63, about 9.223e18, so with a 64-bit long everything that passes can be cast.
        // NaN and infinities are turned away first.
        if (!std::isfinite(*d) || *d >= 9.2e18 || *d <= -9.2e18) return valueDefault;
        return static_cast<long>(*d);  // truncation: 57.8 reads 57
    }
    return valueDefault;
}

// A whole number also counts here, so a remote 2 reads as 2.0. A NaN or an infinity gives the
// default.
double RemoteConfig::GetDoubleValue(const std::string& key, double valueDefault) const {
    const auto v = Ask(key);
    if (!v) return valueDefault;
    if (const double* d = std::get_if<double>(&*v)) return std::isfinite(*d) ? *d : valueDefault;
    if (const long* l = std::get_if<long>(&*v)) return static_cast<double>(*l);
    return valueDefault;
}

// Only a stored string counts; numbers and bools are not converted to text.
std::string RemoteConfig::GetStringValue(const std::string& key, const std::string& valueDefault) const {
    const auto v = Ask(key);
    if (!v) return valueDefault;
    if (const std::string* s = std::get_if<std::string>(&*v)) return *s;
    return valueDefault;
}

// Only a stored bool counts, so a remote 1 gives the default here. The switches kept as numbers
// are read with GetLongValue and compared with 1 instead.
bool RemoteConfig::GetBooleanValue(const std::string& key, bool valueDefault) const {
    const auto v = Ask(key);
    if (!v) return valueDefault;
    if (const bool* b = std::get_if<bool>(&*v)) return *b;
    return valueDefault;
}

// The built-in value is passed twice: GetLongValue returns it when there is no usable answer, and
// Narrow returns it when the answer does not fit in an int. The other int accessors follow the
// same pattern.
int RemoteConfig::TimeShowInter() const {
    return Narrow(GetLongValue(RemoteKey::TimeShowInter, RemoteValue::TimeShowInter), RemoteValue::TimeShowInter);
}
int RemoteConfig::LevelShowInter() const {
    return Narrow(GetLongValue(RemoteKey::LevelShowInter, RemoteValue::LevelShowInter), RemoteValue::LevelShowInter);
}
int RemoteConfig::ShowPackInGame() const {
    return Narrow(GetLongValue(RemoteKey::ShowPackInGame, RemoteValue::ShowPackInGame), RemoteValue::ShowPackInGame);
}
int RemoteConfig::GetIDPackX2() const {
    return Narrow(GetLongValue(RemoteKey::IDPackX2, RemoteValue::IDPackX2), RemoteValue::IDPackX2);
}
int RemoteConfig::base_CoinWin() const {
    return Narrow(GetLongValue(RemoteKey::BASE_COIN_WIN, RemoteValue::BASE_COIN_WIN), RemoteValue::BASE_COIN_WIN);
}
int RemoteConfig::base_CoinMapWin() const {
    return Narrow(GetLongValue(RemoteKey::BASE_COINMAP_WIN, RemoteValue::BASE_COINMAP_WIN),
                  RemoteValue::BASE_COINMAP_WIN);
}
// Reads the BASE_COINLEVEL_WIN key, which the method's name does not show.
int RemoteConfig::xCoin_Win() const {
    return Narrow(GetLongValue(RemoteKey::BASE_COINLEVEL_WIN, RemoteValue::BASE_COINLEVEL_WIN),
                  RemoteValue::BASE_COINLEVEL_WIN);
}
// Only 1 switches it on: 0 and 2 both read as off, while a remote 1.9 is truncated to 1 and reads
// as on. A remote bool is not a number, so the built-in value decides then.
bool RemoteConfig::isSaleX2() const { return GetLongValue(RemoteKey::StartSaleX2, RemoteValue::StartSaleX2) == 1; }
bool RemoteConfig::isTutorial_SkipAd() const {
    return GetLongValue(RemoteKey::Tutorial_SkipAd, RemoteValue::Tutorial_SkipAd) == 1;
}
bool RemoteConfig::isTest_IAP() const { return GetLongValue(RemoteKey::Test_IAP, RemoteValue::Test_IAP) == 1; }
std::string RemoteConfig::app_id_android() const {
    std::string id = GetStringValue(RemoteKey::APPID_ANDROID, RemoteValue::APPID_ANDROID);
    // The id goes into a store link: anything else could make it point elsewhere.
    if (!LooksLikeApplicationId(id)) {
        engine::LogWarning("[RemoteConfig] the remote \"app_id_android\" is not an application id; the built-in id is used");
        return RemoteValue::APPID_ANDROID;
    }
    return id;
}

std::string RemoteConfig::StoreLink() const {
    // The remote configuration only hands out an id that looks like one.
    return "market://details?id=" + app_id_android();
}

}  // namespace game
