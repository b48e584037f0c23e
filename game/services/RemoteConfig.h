#pragma once
// The game's wrapper around the remote-configuration service: a built-in
// default for every key (the keys and values themselves are in
// game/core/RemoteValues.h), and typed reads that fall back to the default
// whenever the service cannot answer. Callers never see an error.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/platform/RemoteConfigService.h"
#include "game/core/RemoteValues.h"

namespace game {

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
