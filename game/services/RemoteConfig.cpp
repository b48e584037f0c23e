#include "game/services/RemoteConfig.h"

#include <cmath>
#include <limits>

#include "game/services/AnalyticsManager.h"

namespace game {
namespace {

// A remote long narrowed to 32 bits; a value that does not fit reads as the default.
int Narrow(long value, long fallback) {
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return static_cast<int>(fallback);
    return static_cast<int>(value);
}

}  // namespace

RemoteConfig::RemoteConfig() {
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
        {"show_inter", 0L},
        {"lock_luckycard", 1L},
        {"rate_popup_free", 3L},
        {"random_fragment", 0L},
        {"show_att", 0L},
        {"level_show_att", 1L},
        {"lock_feature", 1L},
    };
}

std::optional<RemoteConfig::Value> RemoteConfig::Ask(const std::string& key) const {
    if (!AnalyticsManager::instance().IsInit || !service) return std::nullopt;
    try {
        return service(key);
    } catch (...) {
        return std::nullopt;  // a failed read is the caller's default, silently
    }
}

long RemoteConfig::GetLongValue(const std::string& key, long valueDefault) const {
    const auto v = Ask(key);
    if (!v) return valueDefault;
    if (const long* l = std::get_if<long>(&*v)) return *l;
    if (const double* d = std::get_if<double>(&*v)) {
        if (!std::isfinite(*d) || *d >= 9.2e18 || *d <= -9.2e18) return valueDefault;
        return static_cast<long>(*d);  // truncation: 57.8 reads 57
    }
    return valueDefault;
}

double RemoteConfig::GetDoubleValue(const std::string& key, double valueDefault) const {
    const auto v = Ask(key);
    if (!v) return valueDefault;
    if (const double* d = std::get_if<double>(&*v)) return std::isfinite(*d) ? *d : valueDefault;
    if (const long* l = std::get_if<long>(&*v)) return static_cast<double>(*l);
    return valueDefault;
}

std::string RemoteConfig::GetStringValue(const std::string& key, const std::string& valueDefault) const {
    const auto v = Ask(key);
    if (!v) return valueDefault;
    if (const std::string* s = std::get_if<std::string>(&*v)) return *s;
    return valueDefault;
}

bool RemoteConfig::GetBooleanValue(const std::string& key, bool valueDefault) const {
    const auto v = Ask(key);
    if (!v) return valueDefault;
    if (const bool* b = std::get_if<bool>(&*v)) return *b;
    return valueDefault;
}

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
int RemoteConfig::xCoin_Win() const {
    return Narrow(GetLongValue(RemoteKey::BASE_COINLEVEL_WIN, RemoteValue::BASE_COINLEVEL_WIN),
                  RemoteValue::BASE_COINLEVEL_WIN);
}
bool RemoteConfig::isSaleX2() const { return GetLongValue(RemoteKey::StartSaleX2, RemoteValue::StartSaleX2) == 1; }
bool RemoteConfig::isTutorial_SkipAd() const {
    return GetLongValue(RemoteKey::Tutorial_SkipAd, RemoteValue::Tutorial_SkipAd) == 1;
}
bool RemoteConfig::isTest_IAP() const { return GetLongValue(RemoteKey::Test_IAP, RemoteValue::Test_IAP) == 1; }
std::string RemoteConfig::app_id_android() const {
    return GetStringValue(RemoteKey::APPID_ANDROID, RemoteValue::APPID_ANDROID);
}

}  // namespace game
