#pragma once
// The remote values' keys and built-in defaults. They sit with the data so
// that the story rewards have their defaults before (and without) the remote
// configuration of the services.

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

}  // namespace game
