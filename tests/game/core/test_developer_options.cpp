/*
 * Checks the developer panel's wipe and cheat actions, the rule that decides which of two
 * same-named GlobalData objects survives, and small helpers for screen shapes and text. The first
 * two tests work on the shared DataManager, so each calls Init before it relies on a balance. The
 * wipe is judged in turn by the keys in PlayerPrefs, by the balance in memory and by the record
 * that the next save writes.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/debug/DebugOptions.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/serial/JsonRecord.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/CurrentUser.h"
#include "game/core/DataManager.h"
#include "game/core/DeveloperOptions.h"
#include "game/core/GlobalData.h"
#include "game/core/LocalizeMono.h"
#include "game/core/ProfileAssistant.h"
#include "game/core/ThisPlatform.h"
#include "game/core/TrueTime.h"
#include "game/core/UserUtils.h"
#include "game/services/AnalyticsManager.h"

using namespace game;

TEST(DeveloperOptions, ClearDataLeavesANewProfileAndNoOldBalances) {
    engine::World world;
    DataManager& data = DataManager::I();
    data.Init(nullptr);
    world.CreateObject("ProfileAssistant").AddComponent<ProfileAssistant>();
    TrueTime::Install(world);
    world.Step();
    // Coins in memory and a hero key in the store give the wipe something to remove in both
    // places.
    data.AddMarev(5000, "cheat");
    engine::PlayerPrefs::SetInt("hero_2", 40);
    DeveloperOptions::OnStartup();

    // The capture has to be open before the action runs, or the message checked below would be
    // missed.
    engine::LogCapture log;
    ASSERT_TRUE(world.Service<engine::DebugOptions>().RunAction("ClearData"));
    world.Step();  // the panel's actions run at the next input phase
    EXPECT_TRUE(log.Contains("Clear Data"));
    // The store holds a fresh profile (saved after the wipe) and nothing else of the old player.
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("currentUser"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("hero_2"));
    // Memory was reloaded from the empty store: the next save writes no old coins back.
    EXPECT_EQ(data.marev(), 0);
    data.SaveGameData();
    GameSaveData stored;
    ASSERT_TRUE(engine::ReadInto(std::string_view(engine::PlayerPrefs::GetString(DataManager::kSaveKey)), stored));
    EXPECT_EQ(stored.marev_, 0);
}

TEST(DeveloperOptions, CheatCoinGrantsEverythingWithoutAnalytics) {
    engine::World world;
    DataManager& data = DataManager::I();
    data.Init(nullptr);
    ConfigDataManager::Install(ConfigDataManager::LoadTable<ConfigHeroData>(ConfigDataManager::kHeroDataPath));
    int sent = 0;
    // The manager is marked as initialised and given a counting sink, so an event sent by the
    // cheat would raise the count from zero.
    AnalyticsManager::instance().IsInit = true;
    AnalyticsManager::instance().sink = [&](const std::string&, const AnalyticsManager::Parameters&) { ++sent; };
    DeveloperOptions::CheatCoin();
    EXPECT_EQ(data.marev(), 99999999);
    EXPECT_EQ(data.diamond(), 99999999);
    EXPECT_EQ(data.ticket_spin(), 99999999);
    EXPECT_EQ(data.GetFragment(13), 99999);
    EXPECT_EQ(data.GetStone(6), 99999);
    EXPECT_EQ(sent, 0);
}

TEST(GlobalData, TheNewestOfANameWinsExceptForTheEventSystem) {
    engine::World world;
    auto& first = world.CreateObject("Managers");
    first.AddComponent<GlobalData>();
    // The Ref turns false once its object is destroyed, so it can still be tested when the plain
    // reference can't be used.
    engine::Ref<engine::GameObject> firstRef(first);
    auto& second = world.CreateObject("Managers");
    second.AddComponent<GlobalData>();
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(world.Find("Managers"), &second);

    auto& events = world.CreateObject(GlobalData::kEventSystemName);
    events.AddComponent<GlobalData>();
    auto& newcomer = world.CreateObject(GlobalData::kEventSystemName);
    // Taken before AddComponent, because that call removes the newcomer itself; with this name the
    // older object stays.
    engine::Ref<engine::GameObject> newcomerRef(newcomer);
    newcomer.AddComponent<GlobalData>();
    EXPECT_FALSE(newcomerRef);
    EXPECT_EQ(world.Find(GlobalData::kEventSystemName), &events);
}

TEST(Utilities, ScreenShapes) {
    EXPECT_TRUE(ThisPlatform::IsIphoneX(2165, 1000));
    EXPECT_FALSE(ThisPlatform::IsIphoneX(1920, 1080));
    EXPECT_TRUE(ThisPlatform::IsTablet(1024, 768));
    EXPECT_FALSE(ThisPlatform::IsTablet(1280, 720));
}

TEST(Utilities, TextCasing) {
    EXPECT_EQ(StringExtensions::FirstCharToUpper("tap to play"), "Tap to play");
    EXPECT_EQ(StringExtensions::ToTitleCase("TAP TO"), "Tap To");
    // The first letter takes two bytes in UTF-8, so raising only the first byte would not give
    // this result.
    EXPECT_EQ(StringExtensions::FirstCharToUpper("đường"), "Đường");
    EXPECT_THROW((void)StringExtensions::FirstCharToUpper(""), std::invalid_argument);
    // The input holds a backslash followed by the letter n, and the expected text has one real
    // line break in their place.
    EXPECT_EQ(LocalizeMono::Transform("line one\\nline two", LocalizeMono::TypeText::ABC, true), "LINE ONE\nLINE TWO");
    EXPECT_EQ(LocalizeMono::Transform("Hello World", LocalizeMono::TypeText::abc, false), "hello world");
}
