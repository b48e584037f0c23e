// The shop's chests tab from its layout file: the common and the epic chest
// opened with a key, with gems, for free on their waits and (epic) ten at
// once; each opening's charge, cards, mission step and wait are one save made
// before any card turns, and the card popup credits nothing twice. The epic
// chest's guided overlay, the back key while it runs, and the keys' reach.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/TrackEntry.h"
#include "engine/input/TouchControls.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Text.h"
#include "game/core/ConfigDailyMission.h"
#include "game/core/CurrentUser.h"
#include "game/core/GameTypes.h"
#include "game/core/TrueTime.h"
#include "game/rewards/PopupShowReward.h"
#include "game/services/AnalyticsManager.h"
#include "game/shop/PopupIAP.h"
#include "game/shop/TabChestCommon.h"
#include "game/shop/TabChestEpic.h"
#include "game/ui/TutorialView1.h"
#include "tests/game/shop/RewardDialogFixture.h"
#include "tests/game/ui/FocusWalk.h"

using namespace game;
using engine::AdOutcome;
using Tab = PopupIapParams::TypePopup;
using Anim = TabChest::EAnimationName;
using MissionType = ConfigDailyMissionRecord::TypeMission;

namespace {

constexpr const char* kRoot = "DialogManager/PopupIAP/";
constexpr const char* kCommon = "Content/Chest/Common/";
constexpr const char* kEpic = "Content/Chest/Epic/";

// What the player holds of everything a chest gives or takes.
struct Held {
    int gems = 0, commonKeys = 0, epicKeys = 0, fragments = 0;
    std::array<int, kStoneTierCount> stones{};

    static Held Now() {
        const DataManager& data = DataManager::I();
        Held h{data.diamond(), data.commonkey(), data.epickey(), 0, {}};
        for (int i = 0; i < kHeroCount; ++i) h.fragments += data.GetFragment(i);
        for (int t = 0; t < kStoneTierCount; ++t) h.stones[static_cast<std::size_t>(t)] = data.GetStone(t);
        return h;
    }
};

class Chests : public reward_test::RewardDialogs {
protected:
    std::vector<std::string> spent;  // "item value location" of each spend event

    void SetUp() override {
        RewardDialogs::SetUp();
        TrueTime::Install(world);
        CurrentUser::SetMain(CurrentUser::New());
        AnalyticsManager::instance().sink = [this](const std::string& name, const AnalyticsManager::Parameters& p) {
            if (name == "spend_virtual_currency") spent.push_back(p.at(1).second + " " + p.at(2).second + " " + p.at(3).second);
        };
        engine::PlayerPrefs::SetInt(TabChestEpic::kMenuTutorialKey, 0);
        world.Step();
        // Both free chests waiting, no keys, no gems: each test gives what it opens with.
        SetWaiting(user()._CommonChestSchedule, true);
        SetWaiting(user()._EpicChestSchedule, true);
        Give(0, 0, 0);
    }
    static CurrentUser& user() { return *CurrentUser::main(); }
    static void SetWaiting(TimedSchedule& wait, bool waiting) {
        wait.ExpiredTime = waiting ? TrueTime::Now().AddSeconds(3600) : TrueTime::Now().AddSeconds(-1);
    }
    void Give(int gems, int commonKeys, int epicKeys) {
        DataManager::DeferSave oneSave(data());
        data().AddDiamond(gems - data().diamond(), "cheat");
        data().AddCommonKey(commonKeys - data().commonkey(), "cheat");
        data().AddEpicKey(epicKeys - data().epickey(), "cheat");
    }
    PopupIAP& OpenShop() {
        auto* popup = dynamic_cast<PopupIAP*>(dialogs().Show(DialogIndex::PopupIAP, std::make_shared<PopupIapParams>(Tab::CHEST)));
        EXPECT_NE(popup, nullptr);
        world.StepFrames(2);
        return *popup;
    }
    TabChestCommon& Common(PopupIAP& shop) { return *engine::FindPart<TabChestCommon>(shop.gameObject(), "Content/Chest/Common"); }
    TabChestEpic& Epic(PopupIAP& shop) { return *engine::FindPart<TabChestEpic>(shop.gameObject(), "Content/Chest/Epic"); }
    bool Press(const std::string& part) {
        const bool clicked = Click(kRoot + part);
        world.Step();
        return clicked;
    }
    PopupShowReward* Cards() {
        BaseDialog* top = dialogs().currentDialog();
        return top != nullptr && top->isShow ? dynamic_cast<PopupShowReward*>(top) : nullptr;
    }
    static int Steps(MissionType type) { return DataManager::I().GetDailyMission(static_cast<int>(type)).number_; }
    // The card popup's list added to what was held before the opening.
    static Held Plus(Held before, const std::vector<reward::CardData>& cards) {
        for (const reward::CardData& card : cards) {
            if (card.itemType == reward::CardItem::ItemType::HERO) before.fragments += card.value;
            if (card.itemType == reward::CardItem::ItemType::STONE) before.stones[static_cast<std::size_t>(card.ID)] += card.value;
        }
        return before;
    }
    static void ExpectHeld(const Held& want) {
        const Held now = Held::Now();
        EXPECT_EQ(now.gems, want.gems);
        EXPECT_EQ(now.commonKeys, want.commonKeys);
        EXPECT_EQ(now.epicKeys, want.epicKeys);
        EXPECT_EQ(now.fragments, want.fragments);
        EXPECT_EQ(now.stones, want.stones);
    }
    // Every card turned, the offer declined, the summary closed.
    void PlayCards(PopupShowReward& cards) {
        for (int guard = 0; guard < 40 && !cards.SummaryShown(); ++guard) {
            Seconds(1.5f);
            if (cards.txtNoThanks != nullptr && cards.txtNoThanks->gameObject().activeSelf()) {
                cards.OnNoThanks();
            } else {
                cards.OnNextCard();
            }
        }
        ASSERT_TRUE(cards.SummaryShown());
        cards.OnClose();
        world.Step();
    }
};

// Every way of opening one chest: what it takes, the cards it gives (already
// the player's when the popup shows, all in the same save), its one mission
// step and its extra spend event.
TEST_F(Chests, EachOpeningChargesOnceAndItsCardsAreThePlayersBeforeTheyTurn) {
    struct Case {
        const char* name;
        const char* button;
        int gems, commonKeys, epicKeys;
        Held take;  // what the opening costs
        std::size_t cards;
        MissionType mission;
        std::vector<std::string> spends;  // every spend event of the opening
    };
    const Case cases[] = {
        {"common for 100 gems (exactly)", "Content/Chest/Common/BtnGem", 100, 0, 0, {100, 0, 0, 0, {}}, 3,
         MissionType::CHEST_COMMON, {"gem 100 TabChestCommon", "common_key 1 TabChestCommon"}},
        {"common for a key", "Content/Chest/Common/KeySlot/HasKey", 0, 2, 0, {0, 1, 0, 0, {}}, 3, MissionType::CHEST_COMMON, {"common_key 1 TabChestCommon"}},
        {"epic for 400 gems", "Content/Chest/Epic/BtnGem", 450, 0, 0, {400, 0, 0, 0, {}}, 5, MissionType::CHEST_EPIC,
         {"gem 400 TabChestEpic", "epic_key 1 TabChestEpic"}},
        {"epic for a key", "Content/Chest/Epic/KeySlot/HasKey", 0, 0, 1, {0, 0, 1, 0, {}}, 5, MissionType::CHEST_EPIC, {"epic_key 1 TabChestEpic"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Give(c.gems, c.commonKeys, c.epicKeys);
        PopupIAP& shop = OpenShop();
        const Held before = Held::Now();
        const int missions = Steps(c.mission);
        spent.clear();
        ASSERT_TRUE(Click(kRoot + std::string(c.button)));
        EXPECT_EQ(engine::PlayerPrefs::Store().DirtyCount(), 0u) << "charge, cards and mission committed together, at once";
        PopupShowReward* cards = Cards();
        ASSERT_NE(cards, nullptr);
        ASSERT_EQ(cards->listCardData.size(), c.cards);
        Held want = Plus(before, cards->listCardData);
        want.gems -= c.take.gems;
        want.commonKeys -= c.take.commonKeys;
        want.epicKeys -= c.take.epicKeys;
        ExpectHeld(want);
        EXPECT_EQ(Steps(c.mission), missions + 1);
        EXPECT_EQ(spent, c.spends) << "a key opening reports only the key's own spend";
        // Turning and closing credits nothing more.
        PlayCards(*cards);
        ExpectHeld(want);
        EXPECT_EQ(dialogs().currentDialog(), &shop);
        ASSERT_TRUE(Press("BtnBack"));
    }
}

// Without the price or the key nothing is charged or opened: the shop moves
// to the tab that sells what is missing.
TEST_F(Chests, TooFewGemsOrNoKeyMovesTheShopToTheTabThatSellsIt) {
    struct Case {
        const char* name;
        const char* button;
        int gems;
        Tab to;
    };
    const Case cases[] = {
        {"common, 99 gems", "Content/Chest/Common/BtnGem", 99, Tab::GEMS},
        {"epic, 399 gems", "Content/Chest/Epic/BtnGem", 399, Tab::GEMS},
        {"ten epic, 3599 gems", "Content/Chest/Epic/BtnGemx10", 3599, Tab::GEMS},
        {"common, no key", "Content/Chest/Common/KeySlot/NoKey", 5000, Tab::PACKS},
        {"epic, no key", "Content/Chest/Epic/KeySlot/NoKey", 5000, Tab::PACKS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Give(c.gems, 0, 0);
        PopupIAP& shop = OpenShop();
        const Held before = Held::Now();
        const int missions = Steps(MissionType::CHEST_COMMON) + Steps(MissionType::CHEST_EPIC);
        ASSERT_TRUE(Press(c.button));
        ExpectHeld(before);
        EXPECT_EQ(Steps(MissionType::CHEST_COMMON) + Steps(MissionType::CHEST_EPIC), missions);
        EXPECT_EQ(Cards(), nullptr);
        EXPECT_EQ(shop.targetPanel, static_cast<int>(c.to));
        ASSERT_TRUE(Press("BtnBack"));
    }
}

TEST_F(Chests, TenEpicChestsFor3600GemsCountOneMissionStep) {
    Give(3600, 0, 0);
    OpenShop();
    const Held before = Held::Now();
    const int missions = Steps(MissionType::CHEST_EPIC);
    spent.clear();
    ASSERT_TRUE(Press("Content/Chest/Epic/BtnGemx10"));
    PopupShowReward* cards = Cards();
    ASSERT_NE(cards, nullptr);
    ASSERT_EQ(cards->listCardData.size(), 5u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(cards->listCardData[i].itemType, reward::CardItem::ItemType::HERO);
        EXPECT_EQ(cards->listCardData[i].value % 10, 0);
        EXPECT_GE(cards->listCardData[i].value, 60);
        EXPECT_LE(cards->listCardData[i].value, 110);
    }
    for (std::size_t i = 3; i < 5; ++i) {
        EXPECT_EQ(cards->listCardData[i].itemType, reward::CardItem::ItemType::STONE);
        EXPECT_EQ(cards->listCardData[i].value, 20);
    }
    Held want = Plus(before, cards->listCardData);
    want.gems = 0;
    ExpectHeld(want);
    EXPECT_EQ(Steps(MissionType::CHEST_EPIC), missions + 1) << "ten chests, one step";
    EXPECT_EQ(spent, (std::vector<std::string>{"gem 3600 TabChestEpicx10", "epic_key 10 TabChestEpicx10"}));
}

// The common chest's free opening needs a video; the handler tests the wait
// itself, and a video not granted leaves the chest ready and starts no wait.
TEST_F(Chests, TheFreeCommonChestNeedsAGrantedVideoAndThenWaitsADay) {
    PopupIAP& shop = OpenShop();
    TabChestCommon& common = Common(shop);
    // While it waits: the wait line, no video, nothing opened.
    EXPECT_NE(common.ShownGroup(), "free");
    EXPECT_NE(engine::FindPart<engine::Text>(shop.gameObject(), std::string(kCommon) + "TxtTimer")->text.find("FREE IN"),
              std::string::npos);
    const int videos = ads->showVideoCalls;
    common.OnOpenFree();
    world.Step();
    EXPECT_EQ(ads->showVideoCalls, videos);
    EXPECT_EQ(Cards(), nullptr);

    SetWaiting(user()._CommonChestSchedule, false);
    world.Step();
    EXPECT_EQ(common.ShownGroup(), "free");
    const Held before = Held::Now();
    // Skipped: nothing, still free.
    ASSERT_TRUE(Press("Content/Chest/Common/KeySlot/Free"));
    EndVideo(AdOutcome::Skipped);
    ExpectHeld(before);
    EXPECT_FALSE(user()._CommonChestSchedule.IsCounDown());
    EXPECT_EQ(Cards(), nullptr);
    EXPECT_EQ(common.ShownGroup(), "free");
    // Granted: opened, and the next day's wait started in the same save.
    spent.clear();
    ASSERT_TRUE(Press("Content/Chest/Common/KeySlot/Free"));
    EndVideo(AdOutcome::Completed);
    PopupShowReward* cards = Cards();
    ASSERT_NE(cards, nullptr);
    ExpectHeld(Plus(before, cards->listCardData));
    ASSERT_TRUE(user()._CommonChestSchedule.IsCounDown());
    const double hours = (*user()._CommonChestSchedule.ExpiredTime - TrueTime::Now()).TotalHours();
    EXPECT_GT(hours, 23.9);
    EXPECT_LE(hours, 24.0);
    EXPECT_EQ(spent, (std::vector<std::string>{"common_key 1 TabChestCommon"}));
    EXPECT_EQ(common.IdleLoop(), Anim::IDLE) << "no key and the chest waits";
}

TEST_F(Chests, TheFreeEpicChestOpensWithoutAVideoEveryThreeDays) {
    PopupIAP& shop = OpenShop();
    TabChestEpic& epic = Epic(shop);
    const int videos = ads->showVideoCalls;
    epic.OnOpenFree();  // waiting: the handler refuses whatever the button shows
    world.Step();
    EXPECT_EQ(Cards(), nullptr);

    SetWaiting(user()._EpicChestSchedule, false);
    world.Step();
    EXPECT_EQ(epic.ShownGroup(), "free");
    EXPECT_EQ(engine::FindPart<engine::Text>(shop.gameObject(), std::string(kEpic) + "KeySlot/Free/Keys/Count")->text, "1")
        << "with no epic key the free group counts the free one";
    const Held before = Held::Now();
    spent.clear();
    ASSERT_TRUE(Press("Content/Chest/Epic/KeySlot/Free"));
    EXPECT_EQ(ads->showVideoCalls, videos);
    PopupShowReward* cards = Cards();
    ASSERT_NE(cards, nullptr);
    ExpectHeld(Plus(before, cards->listCardData));
    EXPECT_EQ(engine::PlayerPrefs::Store().DirtyCount(), 0u) << "the cards and the next wait in one save";
    ASSERT_TRUE(user()._EpicChestSchedule.IsCounDown());
    const double days = (*user()._EpicChestSchedule.ExpiredTime - TrueTime::Now()).TotalDays();
    EXPECT_GT(days, 2.99);
    EXPECT_LE(days, 3.0);
    EXPECT_EQ(spent, (std::vector<std::string>{"epic_key 1 TabChestEpic"}));
    PlayCards(*cards);
    EXPECT_EQ(epic.ShownGroup(), "nokey");
}

// The chest loops its open-ready idle while another opening is possible now.
TEST_F(Chests, AfterAKeyOpeningTheChestIdlesOpenOnlyWhileAnotherIsPossible) {
    struct Case {
        int keys;
        Anim loop;
    };
    for (const Case c : {Case{1, Anim::IDLE}, Case{2, Anim::IDLE_OPEN}}) {
        SCOPED_TRACE(c.keys);
        Give(0, c.keys, 0);
        PopupIAP& shop = OpenShop();
        ASSERT_TRUE(Click(kRoot + std::string(kCommon) + "KeySlot/HasKey"));
        EXPECT_EQ(Common(shop).IdleLoop(), c.loop);
        const engine::TrackEntry* queued = Common(shop).skeletonGraphic->state().GetCurrent(0);
        ASSERT_NE(queued, nullptr);
        EXPECT_EQ(queued->animationName(), Common(shop).AnimName(Anim::OPEN));
        Cards()->OnClose();
        world.Step();
        ASSERT_TRUE(Press("BtnBack"));
    }
}

// After the menu's chest-key overlay, the epic chest's own overlay lifts its
// key opening once; while it runs the back key walks it on and the shop stays.
TEST_F(Chests, TheEpicOverlayShowsOnceAndHoldsTheBackKey) {
    engine::PlayerPrefs::SetInt(TabChestEpic::kMenuTutorialKey, 2);
    Give(0, 0, 1);
    PopupIAP& shop = OpenShop();
    TabChestEpic& epic = Epic(shop);
    Seconds(0.5f);
    ASSERT_TRUE(epic.TutorialRunning());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TabChestEpic::kMenuTutorialKey, 0), 33);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TabChestEpic::kTutorialKey, 0), 2) << "done from its first step";
    EXPECT_TRUE(epic.tutorialKey->IsLifted(0));
    EXPECT_EQ(epic.ShownGroup(), "haskey");

    auto& kit = world.Service<engine::TouchControls>();
    kit.PressButton(engine::TouchControls::kBackButton, engine::InputSource::Keyboard);
    world.Step();
    dialogs().HideOnBackKey();  // what the view under it does with the same press
    kit.ReleaseButton(engine::TouchControls::kBackButton, engine::InputSource::Keyboard);
    Seconds(0.5f);
    EXPECT_TRUE(shop.isShow) << "the back key only walked the overlay on";
    EXPECT_FALSE(epic.TutorialRunning());
    EXPECT_EQ(data().epickey(), 1);
    // Once it is over the back key closes the shop, and the overlay never comes back.
    dialogs().HideOnBackKey();
    world.Step();
    EXPECT_FALSE(shop.isShow);
    PopupIAP& again = OpenShop();
    Seconds(0.5f);
    EXPECT_FALSE(Epic(again).TutorialRunning());
}

TEST_F(Chests, TheKeyOpeningWalksTheEpicOverlayOn) {
    engine::PlayerPrefs::SetInt(TabChestEpic::kMenuTutorialKey, 2);
    Give(0, 0, 1);
    PopupIAP& shop = OpenShop();
    Seconds(0.5f);
    ASSERT_TRUE(Epic(shop).TutorialRunning());
    // The lifted key button, where the overlay holds it.
    ASSERT_TRUE(Press("TutorialChest/Layer/KeySlot/HasKey"));
    ASSERT_NE(Cards(), nullptr);
    EXPECT_EQ(data().epickey(), 0);
    Seconds(0.5f);
    EXPECT_FALSE(Epic(shop).TutorialRunning());
    EXPECT_NE(engine::FindPart<engine::GameObject>(shop.gameObject(), "Content/Chest/Epic/KeySlot"), nullptr)
        << "the key slot is back in its panel";
}

// In each state of the chests the keys reach the buttons it shows.
TEST_F(Chests, TheKeysReachEveryButtonOfTheChestsTab) {
    struct Case {
        const char* name;
        int keys;
        bool free;
        const char* slot;  // the key slot's button shown
    };
    for (const Case& c : {Case{"keys, waiting", 1, false, "HasKey"}, Case{"no keys, free", 0, true, "Free"},
                          Case{"no keys, waiting", 0, false, "NoKey"}}) {
        SCOPED_TRACE(c.name);
        Give(0, c.keys, c.keys);
        SetWaiting(user()._CommonChestSchedule, !c.free);
        SetWaiting(user()._EpicChestSchedule, !c.free);
        OpenShop();
        const std::set<std::string> reached = focus_test::Walk(world, 40);
        const std::string slot = std::string("KeySlot/") + c.slot;
        for (const std::string& part : {std::string("BtnBack"), std::string("Content/Tabs/Tab0"), std::string("Content/Tabs/Tab1"),
                                       std::string("Content/Tabs/Tab2"), kCommon + slot, kCommon + std::string("BtnGem"),
                                       kEpic + slot, kEpic + std::string("BtnGem"), kEpic + std::string("BtnGemx10")})
            EXPECT_EQ(reached.count(std::string(kRoot) + part), 1u) << part;
        ASSERT_TRUE(Press("BtnBack"));
    }
}

}  // namespace
