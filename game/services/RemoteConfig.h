#pragma once
// The game's wrapper around the remote-configuration service: the key texts,
// a built-in default for every key, and typed reads that fall back to the
// default whenever the service cannot answer. Callers never see an error.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/platform/RemoteConfigService.h"

namespace game {

struct RemoteKey {
    static constexpr const char* TimeShowInter = "time_show_inter";
    static constexpr const char* LevelShowInter = "level_show_inter";
    static constexpr const char* VersionCurrent = "version_current";
    static constexpr const char* LockUpdate = "lock_update";
    static constexpr const char* StartSaleX2 = "sale_x2";
    static constexpr const char* Tutorial_SkipAd = "tutorial_skip_ad";
    static constexpr const char* Test_IAP = "test_iap";
    static constexpr const char* BASE_COIN_WIN = "base_coin_win";
    static constexpr const char* BASE_COINMAP_WIN = "base_coinmap_win";
    static constexpr const char* BASE_COINLEVEL_WIN = "xcoin_win";
    static constexpr const char* ShowPackInGame = "show_pack_ingame";
    static constexpr const char* IDPackX2 = "idpack_x2";
    static constexpr const char* APPID_ANDROID = "app_id_android";
    static constexpr const char* APPID = "app_id";
};

struct RemoteValue {
    static constexpr long TimeShowInter = 120;
    static constexpr long LevelShowInter = 0;
    static constexpr double VersionCurrent = 0;
    static constexpr double LockUpdate = 0;
    static constexpr long StartSaleX2 = 0;
    static constexpr long Tutorial_SkipAd = 0;
    static constexpr long Test_IAP = 1;
    static constexpr long BASE_COIN_WIN = 1500;
    static constexpr long BASE_COINMAP_WIN = 500;
    static constexpr long BASE_COINLEVEL_WIN = 200;
    static constexpr long ShowPackInGame = 5;
    static constexpr long IDPackX2 = 1;
    static constexpr const char* APPID_ANDROID = "com.brawl.fighter";
    // The store identifier of the game on the other phone platform; nothing uses it.
    static constexpr const char* APPID = "1589204716";
};

class RemoteConfig {
public:
    // A value the service holds for a key, as last activated.
    using Value = std::variant<long, double, std::string, bool>;
    // The service's answer for a key; nullopt when it has none. Installed by
    // the platform services; until then every read gives its default.
    std::function<std::optional<Value>(const std::string& key)> service;

    RemoteConfig();

    // Set when the fetch has completed (nothing reads it).
    bool IsInit = false;

    // Reads from the World's remote-configuration service (when one is
    // installed) from here on. A `service` already set (a test's) is kept.
    void ConnectService();
    // One fetch per run, always asking the server; its completion arrives on
    // the main thread (the service hands it over in the frame's Input phase).
    void FetchDataAsync();
    // The fetch task's end: logs, activates a successful fetch, sets IsInit.
    void FetchComplete(engine::RemoteConfigService::TaskEnd end);

    // True for a store identifier: letters, digits, dots and underscores.
    [[nodiscard]] static bool LooksLikeApplicationId(const std::string& id);

    [[nodiscard]] long GetLongValue(const std::string& key, long valueDefault) const;
    [[nodiscard]] double GetDoubleValue(const std::string& key, double valueDefault) const;
    [[nodiscard]] std::string GetStringValue(const std::string& key, const std::string& valueDefault) const;
    [[nodiscard]] bool GetBooleanValue(const std::string& key, bool valueDefault) const;

    [[nodiscard]] int TimeShowInter() const;
    [[nodiscard]] int LevelShowInter() const;
    [[nodiscard]] int ShowPackInGame() const;
    [[nodiscard]] int GetIDPackX2() const;
    [[nodiscard]] int base_CoinWin() const;
    [[nodiscard]] int base_CoinMapWin() const;
    [[nodiscard]] int xCoin_Win() const;
    [[nodiscard]] bool isSaleX2() const;
    [[nodiscard]] bool isTutorial_SkipAd() const;
    [[nodiscard]] bool isTest_IAP() const;
    // The remote id only when it looks like an application id, else the built-in one.
    [[nodiscard]] std::string app_id_android() const;
    // The game's store page, from the application id.
    [[nodiscard]] std::string StoreLink() const;
    [[nodiscard]] bool isLockFeature() const { return false; }

    // The built-in defaults by key.
    std::map<std::string, std::variant<long, std::string>> defaults;

private:
    [[nodiscard]] std::optional<Value> Ask(const std::string& key) const;
};

}  // namespace game
