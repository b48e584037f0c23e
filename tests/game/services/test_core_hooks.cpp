// The data at the bottom reaches analytics and the notifications through the
// hooks it owns: the services' managers serve them once installed, and a World
// without them sends nothing and reads the built-in remote values.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/serial/DateTime.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/Schedules.h"
#include "game/core/ServiceHooks.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/GameNotificationsManager.h"

using namespace game;

namespace {

const engine::DateTime kDelivery(2026, 1, 3, 17, 0, 0);

// Writes into a vector owned by the test, since the hooks object itself is handed to the world.
// The vector has to outlive any call to the hooks. Sends and cancels share one list, a cancel as
// the negated id, so their relative order can be checked too.
class RecordingNotices final : public NoticeHooks {
public:
    std::vector<int>* sent;
    explicit RecordingNotices(std::vector<int>& into) : sent(&into) {}
    void SendTimerNotice(int id, const std::string&, const std::string&, engine::DateTime) override {
        sent->push_back(id);
    }
    void CancelNotice(int id) override { sent->push_back(-id); }
};

}  // namespace

TEST(CoreHooks, ABareWorldSendsNothingMakesNoManagerAndReadsTheBuiltInValues) {
    engine::World world;
    DataManager& data = DataManager::I();
    data.Init(nullptr);
    // Read first because the check is on the change: 40 added and 15 spent must give 25 more,
    // whether or not anyone listens to the events.
    const int before = data.saveData.marev_;
    data.AddMarev(40, "PopupWin");
    data.SpendMarev(15, "ShopView");
    SendTimerNotice(7, "title", "body", kDelivery);
    NoticeHooks::Current().CancelNotice(7);

    EXPECT_EQ(data.saveData.marev_, before + 25);
    EXPECT_EQ(AnalyticsHooks::Installed(world), nullptr);
    EXPECT_EQ(NoticeHooks::Installed(world), nullptr);
    // Asked through Exists() because instance() would create the manager and so defeat the check.
    EXPECT_FALSE(AnalyticsManager::Exists());
    EXPECT_FALSE(GameNotificationsManager::Exists());
    const AnalyticsHooks::StoryCoins coins = AnalyticsHooks::Current().StoryCoinValues();
    EXPECT_EQ(coins.base, 1500);
    EXPECT_EQ(coins.perChapter, 500);
    EXPECT_EQ(coins.perLevel, 200);
}

TEST(CoreHooks, AnAnalyticsManagerServesTheCurrencyEventsAndTheRemoteRewardValuesFromItsWake) {
    engine::World world;
    AnalyticsManager& analytics = AnalyticsManager::instance();
    ASSERT_NE(AnalyticsHooks::Installed(world), nullptr);
    // Set by hand to pass the gate on sending without running start-up. This world has no
    // analytics service, so the events are observed through the sink alone.
    analytics.IsInit = true;
    // Answers three keys with values unlike the built-in 1500, 500 and 200, so the reward at the
    // end can only come out right if it is read through the installed hooks.
    analytics.remote.service = [](const std::string& key) -> std::optional<RemoteConfig::Value> {
        if (key == RemoteKey::BASE_COIN_WIN) return 2000L;
        if (key == RemoteKey::BASE_COINMAP_WIN) return 100L;
        if (key == RemoteKey::BASE_COINLEVEL_WIN) return 10L;
        return std::nullopt;
    };
    std::vector<std::string> events;
    analytics.sink = [&](const std::string& name, const AnalyticsManager::Parameters& p) {
        std::string line = name;
        // Flattens the parameters in the order they arrive, which makes that order part of the
        // comparison.
        for (const auto& [k, v] : p) line += " " + k + "=" + v;
        events.push_back(line);
    };
    DataManager::I().Init(nullptr);
    DataManager::I().AddDiamond(3, "PopupWin");
    DataManager::I().SpendDiamond(2, "ShopView");

    EXPECT_EQ(events, (std::vector<std::string>{
                          "earn_virtual_currency action= itemsID=gem value=3 location=PopupWin",
                          "spend_virtual_currency action= itemsID=gem value=2 location=ShopView",
                      }));
    // Level 3 of chapter 1 is level 18 overall.
    EXPECT_EQ(GameManager::I().GetCoinReward(3, 1, false), 2000 + 100 + 18 * 10);
}

TEST(CoreHooks, TheNoticeHooksMakeTheManagerOnDemandAndNeverReplaceOnesAlreadyInstalled) {
    {
        // The scope destroys this world before the second one is made, so the two halves share
        // neither manager nor hooks.
        engine::World world;
        GameNotificationsManager::InstallCoreHooks(world);
        // Installing the hooks alone must not create the manager; the first notice sent through
        // them does.
        ASSERT_FALSE(GameNotificationsManager::Exists());
        SendTimerNotice(7, "title", "body", kDelivery);
        ASSERT_TRUE(GameNotificationsManager::Exists());
        const auto& sent = GameNotificationsManager::I().sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].id, 7);
        EXPECT_EQ(sent[0].deliveryTime, kDelivery);
        // The hook passes only id, texts and time, so these checks pin down what is filled in for
        // the rest: reschedule on, no badge, no channel named, and the standard icons.
        EXPECT_TRUE(sent[0].reschedule);
        EXPECT_FALSE(sent[0].badgeNumber.has_value());
        EXPECT_EQ(sent[0].channelId, "");
        EXPECT_EQ(sent[0].smallIcon, GameNotificationsManager::kSmallIcon);
        EXPECT_EQ(sent[0].largeIcon, GameNotificationsManager::kLargeIcon);
    }
    {
        engine::World world;
        std::vector<int> seen;
        NoticeHooks::Install(world, std::make_unique<RecordingNotices>(seen));
        (void)GameNotificationsManager::I();  // wakes, and keeps the hooks it found
        SendTimerNotice(7, "title", "body", kDelivery);
        NoticeHooks::Current().CancelNotice(9);
        EXPECT_EQ(seen, (std::vector<int>{7, -9}));
        // The manager is awake but has sent nothing, because both calls went to the hooks that
        // were installed first.
        EXPECT_TRUE(GameNotificationsManager::I().sent().empty());
    }
}
