// The reward wheel in the running game: every spin is paid, drawn and
// credited in one save when it starts and the turn only shows it; each spin
// tests its own condition (the day's free spin, the minute between video
// spins and their five a day, the coins, the gems); the ten picks as cards;
// the featured hero and its ticket unlock; the ticket offer; a kill mid-turn.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/ScriptedAdService.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ConfigDailyMission.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/CurrentUser.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/HeroDataRecord.h"
#include "game/core/WeightedRandom.h"
#include "game/heroes/ShopView.h"
#include "game/rewards/CasinoView.h"
#include "game/rewards/PopupShowReward.h"
#include "game/rewards/PopupTicketSpin.h"
#include "game/rewards/RewardParams.h"
#include "game/rewards/WheelTurn.h"
#include "game/shop/BuyMarevDialog.h"
#include "game/shop/PopupIAP.h"
#include "game/ui/CasinoViewParams.h"
#include "game/ui/DialogManager.h"
#include "game/ui/MessageWithOptionDialog.h"
#include "game/ui/ViewManager.h"
#include "tests/game/shop/PurchaseFixture.h"

using namespace game;
using engine::PlayerPrefs::GetInt;
using engine::PlayerPrefs::SetInt;
using TypeMission = ConfigDailyMissionRecord::TypeMission;
using Kind = CasinoView::CasinoRewardType;

namespace {

// Slots of the wheel's reward table that the tests steer to: slot 1 pays one ticket, slot 3 pays
// 10000 coins. A change in the table's order or amounts must be followed here.
constexpr int kTicketSlot = 1;
constexpr int kBigCoinSlot = 3;

// fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here. Angles that differ by
// whole turns then compare as equal.
float Mod360(float degrees) {
    float m = std::fmod(degrees, 360.0f);
    return m < 0 ? m + 360.0f : m;
}

// A seed of the wheel's stream whose next draw lands on `slot`.
std::uint64_t SeedFor(int slot) {
    std::vector<float> weights;
    // Same order as the reward table, so the index picked is the slot number.
    for (const auto& s : CasinoView::sConfigReward()) weights.push_back(static_cast<float>(s.chance));
    // Tries seeds upwards with no limit; a slot that the weighted pick can't return would keep
    // this from ending.
    for (std::uint64_t seed = 1;; ++seed) {
        // A fresh generator for each seed and only its first value: the result steers one draw,
        // and what follows in the stream is left to chance.
        engine::Random r(seed);
        if (WeightedPick(weights, r.Value()) == slot) return seed;
    }
}

// Fixture that drives the wheel inside the launched game with scripted videos. A test sets the
// balances, opens the view, fixes the next draw if it needs a certain slot, and presses a button.
// What was paid and credited can be read straight after the press, while PayOut() runs the turn
// and the grant dialog to their end so that another spin can start.
class Wheel : public ::testing::Test {
protected:
    // Filled by the launch's set-up through a captured reference, so it is null until Start() has
    // run.
    engine::ScriptedAdService* ads = nullptr;
    testsupport::Launches launches{launches_test::GameLaunchWithScriptedAds(ads)};

    void SetUp() override {
        launches.Start().StepFrames(3);
        // Has to follow Start(), which creates the service.
        ads->videoAvailable = true;
    }
    engine::World& world() { return launches.world(); }
    static DataManager& data() { return DataManager::I(); }

    // Adding a half rounds to the nearest frame where the cast alone would cut down: 1.5 s gives
    // 90 frames, 0.1 s gives 6.
    void Seconds(float s) { world().StepFrames(static_cast<int>(s * 60.0f + 0.5f)); }
    void Settle() {
        // Bounded, so a view change that never finishes fails in the caller's checks instead of
        // hanging the run.
        for (int i = 0; i < 200 && !ViewManager::I().IsIdle(); ++i) world().Step();
        world().StepFrames(2);
    }
    CasinoView& Open(std::shared_ptr<ViewParams> params = nullptr) {
        ViewManager::I().SwitchView(ViewIndex::CasinoView, std::move(params));
        Settle();
        auto* view = dynamic_cast<CasinoView*>(ViewManager::I().currentView());
        EXPECT_NE(view, nullptr) << "the wheel did not open";
        return *view;
    }
    static void Balances(int coins, int gems, int tickets) {
        // A named local, so that it lives until the end of the function and spans all three
        // changes.
        DataManager::DeferSave oneSave(data());
        // Adds the difference, so the balance lands on the figure asked for whatever it was: going
        // from 3999 to 5000 adds 1001.
        data().AddMarev(coins - data().marev(), "cheat");
        data().AddDiamond(gems - data().diamond(), "cheat");
        data().AddTicketSpin(tickets - data().ticket_spin(), "cheat");
    }
    static int Missions() { return data().GetDailyMission(static_cast<int>(TypeMission::CASINO)).number_; }
    // Reseeds only the wheel's own stream and holds for one draw, so it belongs right before the
    // spin; another draw in between would use the seed up.
    void NextDrawOn(int slot) { world().RandomStream(WheelTurn::kRandomStream).Seed(SeedFor(slot)); }
    static BaseDialog* Top() {
        BaseDialog* top = DialogManager::I().currentDialog();
        // A current dialog that isn't showing counts as none.
        return top != nullptr && top->isShow ? top : nullptr;
    }
    static DialogIndex TopId() { return Top() != nullptr ? Top()->dialogID : DialogIndex::None; }
    static bool Clickable(const engine::Button* b) { return b != nullptr && b->isActiveAndEnabled() && b->IsInteractable(); }
    // The coins a prize added (none for other kinds).
    static int CoinsOf(const CasinoView::Prize* prize) {
        return prize != nullptr && prize->type == Kind::MAREVE ? prize->amount : 0;
    }
    // The turn and the payout's half second, then the grant dialog closed.
    void PayOut() {
        // The extra tenth of a second keeps frame rounding from ending the wait just short of the
        // payout.
        Seconds(WheelTurn::kDurationSeconds + CasinoView::kPayoutDelaySeconds + 0.1f);
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_EQ(TopId(), DialogIndex::BuyMarevDialog);
        Seconds(BuyMarevDialog::kExitDelaySeconds + 0.1f);
        DialogManager::I().Hide();
        Seconds(1.5f);  // the pieces fly home
    }
    static void HeroLocked(int hero, bool locked) {
        // Writes the hero's saved flag directly, so no ticket is spent and no unlock popup opens.
        SetInt(ConfigDataManager::Hero(hero)->saveKey + "unlock", locked ? 0 : 1);
    }
};

}  // namespace

TEST_F(Wheel, SlotThreeLandsAtItsAngleLessTheJitterAndPaysTenThousandOnce) {
    Balances(100, 0, 0);
    CasinoView& view = Open();
    const int missions = Missions();
    // Kept in a variable because the same seed is replayed below to work out the jitter.
    const std::uint64_t seed = SeedFor(kBigCoinSlot);
    world().RandomStream(WheelTurn::kRandomStream).Seed(seed);
    ASSERT_TRUE(view.FreeButton2->Press());
    // Paid, drawn and credited at the press, on disk by the end of the frame.
    EXPECT_EQ(data().marev(), 10100);
    EXPECT_EQ(GetInt(CasinoView::kFreeTodayKey, 0), 1);
    EXPECT_EQ(Missions(), missions + 1);
    world().Step();
    EXPECT_EQ(engine::PlayerPrefs::Store().DirtyCount(), 0u);
    for (const engine::Button* b : {view.FreeButton, view.FreeButton2, view.AdsButton, view.GemButton})
        EXPECT_FALSE(b->IsInteractable()) << "no second spin under the first";

    Seconds(WheelTurn::kDurationSeconds + 0.05f);
    // Repeats the wheel's two draws in their order: the first value chose the slot and is thrown
    // away, the second is the jitter. A further draw between them in the wheel would break this
    // check.
    engine::Random replay(seed);
    (void)replay.Value();
    // The + 1 is there because the upper bound is left out of an integer range, and kMaxJitter
    // itself can be drawn.
    const int jitter = replay.Range(WheelTurn::kMinJitter, WheelTurn::kMaxJitter + 1);
    // Slot 3 sits at 135 degrees and the jitter is taken off that. Both sides go through Mod360,
    // as the wheel's rotation may include whole turns.
    EXPECT_NEAR(Mod360(view.RotateObject->transform().localRotationZ), Mod360(135.0f - jitter), 1e-2f);
    EXPECT_EQ(TopId(), DialogIndex::None) << "the payout waits half a second";
    Seconds(CasinoView::kPayoutDelaySeconds);
    ASSERT_EQ(TopId(), DialogIndex::BuyMarevDialog);
    auto* grant = dynamic_cast<BuyMarevDialog*>(Top());
    EXPECT_EQ(grant->typeItem, BuyMarevDialog::TypeItem::COIN);
    EXPECT_EQ(grant->value, 10000);
    Seconds(BuyMarevDialog::kExitDelaySeconds + 0.1f);
    DialogManager::I().Hide();
    Seconds(2);
    EXPECT_EQ(data().marev(), 10100) << "the dialog and its flying coins credit nothing more";
    EXPECT_TRUE(Clickable(view.FreeButton));
    EXPECT_FALSE(view.objFREE->activeSelf()) << "today's free spin is gone";
    EXPECT_TRUE(view.objFREE_WAIT->activeSelf());
    ASSERT_NE(CasinoView::LastPrize(), nullptr);
    EXPECT_EQ(CasinoView::LastSlot(), kBigCoinSlot);
}

TEST_F(Wheel, ACoinSpinLeavesAnUntakenFreeSpinAndTooFewCoinsOpenTheCoinShop) {
    // One coin short of the price of 4000.
    Balances(3999, 0, 0);
    CasinoView& view = Open();
    ASSERT_TRUE(view.FreeButton->Press());
    world().StepFrames(3);
    EXPECT_EQ(TopId(), DialogIndex::PopupIAP);
    EXPECT_EQ(dynamic_cast<PopupIAP*>(Top())->targetPanel, static_cast<int>(PopupIapParams::TypePopup::COINS));
    EXPECT_EQ(data().marev(), 3999);
    EXPECT_FALSE(view.mIsSpinning);
    DialogManager::I().Hide();
    world().StepFrames(30);

    Balances(5000, 0, 0);
    ASSERT_TRUE(view.FreeButton->Press());
    // 5000 - 4000 leaves 1000. The slot isn't fixed here, so any coins the draw happened to pay
    // are added to the expected sum.
    EXPECT_EQ(data().marev(), 1000 + CoinsOf(CasinoView::LastPrize()));
    // The paid spin must not mark the day's free one as taken.
    EXPECT_EQ(GetInt(CasinoView::kFreeTodayKey, 0), 0);
    PayOut();
    EXPECT_TRUE(view.objFREE->activeSelf());
    ASSERT_TRUE(Clickable(view.FreeButton2)) << "the free spin is still there";
    ASSERT_TRUE(view.FreeButton2->Press());
    EXPECT_EQ(GetInt(CasinoView::kFreeTodayKey, 0), 1);
    PayOut();
    // Its handler tests the day's spin itself, whatever the button looks like.
    const int coins = data().marev();
    view.FreeSpin2();
    EXPECT_FALSE(view.mIsSpinning);
    EXPECT_EQ(data().marev(), coins);
}

TEST_F(Wheel, VideoSpinsWaitAMinuteStopAtFiveAndCountOnlyWhenRewarded) {
    CasinoView& view = Open();
    ASSERT_TRUE(view.AdsButton->Press());
    ASSERT_TRUE(ads->EndWith(engine::AdOutcome::Skipped));
    // The video's outcome is given a few frames to reach the wheel before anything is read.
    world().StepFrames(3);
    EXPECT_EQ(CasinoView::VideoSpinsToday(), 0) << "a skipped video counts nothing";
    EXPECT_FALSE(view.mIsSpinning);
    EXPECT_TRUE(Clickable(view.AdsButton));

    for (int spin = 1; spin <= CasinoView::kVideoSpinsPerDay; ++spin) {
        // Compared with the count so far, since the skipped video has already raised it.
        const int calls = ads->showVideoCalls;
        // Calls the handler instead of pressing the button, so the handler's own conditions are
        // what is tested.
        view.AdsSpin();
        ASSERT_EQ(ads->showVideoCalls, calls + 1) << "spin " << spin;
        ASSERT_TRUE(ads->EndWith(engine::AdOutcome::Completed));
        world().StepFrames(3);
        EXPECT_EQ(CasinoView::VideoSpinsToday(), spin);
        EXPECT_EQ(view.txtRemaining->text, std::to_string(spin) + "/5");
        PayOut();
        // Not after the fifth spin, where the day's limit takes over from the minute's wait.
        if (spin < CasinoView::kVideoSpinsPerDay) {
            // The minute between two video spins: its own handler refuses.
            view.AdsSpin();
            EXPECT_EQ(ads->showVideoCalls, calls + 1);
            EXPECT_TRUE(view.videoNotReaddy->activeSelf());
            // One second more than the wait between two videos.
            Seconds(61);
            EXPECT_TRUE(view.videoReaddy->activeSelf());
        }
    }
    // With the minute waited out once more, only the limit of five can be what refuses the next
    // call.
    Seconds(61);
    const int calls = ads->showVideoCalls;
    view.AdsSpin();
    EXPECT_EQ(ads->showVideoCalls, calls) << "a sixth video spin is refused";
    EXPECT_EQ(CasinoView::VideoSpinsToday(), 5);
    EXPECT_TRUE(view.videoNotReaddy->activeSelf());
    EXPECT_EQ(view.txtTimeCountdown->text, CurrentUser::main()->_OnedaySchedule.GetTimer()) << "the wait to the next day";
}

TEST_F(Wheel, TenPicksSpendTheGemsOnceAsCreditedCardsAndCountTenSpins) {
    // One gem short of the price of 450.
    Balances(0, 449, 0);
    CasinoView& view = Open();
    view.SpinByGem();
    world().StepFrames(3);
    EXPECT_EQ(TopId(), DialogIndex::PopupIAP);
    EXPECT_EQ(dynamic_cast<PopupIAP*>(Top())->targetPanel, static_cast<int>(PopupIapParams::TypePopup::GEMS));
    EXPECT_EQ(data().diamond(), 449);
    DialogManager::I().Hide();
    world().StepFrames(30);

    Balances(0, 1000, 0);
    const int missions = Missions();
    ASSERT_TRUE(view.GemButton->Press());
    ASSERT_EQ(TopId(), DialogIndex::PopupShowReward);
    auto* popup = dynamic_cast<PopupShowReward*>(Top());
    ASSERT_EQ(popup->listCardData.size(), 10u);
    // The ten draws are left to chance, so the expected balances are summed from the cards
    // themselves.
    int coins = 0, gems = 0, tickets = 0;
    for (const reward::CardData& card : popup->listCardData) {
        if (card.itemType == reward::CardItem::ItemType::COIN) coins += card.value;
        if (card.itemType == reward::CardItem::ItemType::GEM) gems += card.value;
        if (card.itemType == reward::CardItem::ItemType::TICKET_SPIN) tickets += card.value;
    }
    // Every card is the player's before the first one turns.
    EXPECT_EQ(data().diamond(), 1000 - 450 + gems);
    EXPECT_EQ(data().marev(), coins);
    EXPECT_EQ(data().ticket_spin(), tickets);
    EXPECT_EQ(Missions(), missions + 10);
    EXPECT_FALSE(view.mIsSpinning) << "the wheel does not turn";
    // Closing the reveal early gives nothing more.
    popup->OnClose();
    Seconds(1);
    EXPECT_EQ(data().marev(), coins);
    EXPECT_EQ(data().diamond(), 1000 - 450 + gems);
}

TEST_F(Wheel, ATenPickOnTheTicketSlotIsATicketCard) {
    // Exactly the price, which must be enough.
    Balances(0, 450, 0);
    CasinoView& view = Open();
    world().RandomStream(WheelTurn::kRandomStream).Seed(SeedFor(kTicketSlot));
    view.SpinByGem();
    auto* popup = dynamic_cast<PopupShowReward*>(Top());
    ASSERT_NE(popup, nullptr);
    // The seed fixes only the first of the ten draws, so only the front card is certain. The other
    // nine may hold tickets too, hence the check for at least one below.
    EXPECT_EQ(popup->listCardData.front().itemType, reward::CardItem::ItemType::TICKET_SPIN);
    EXPECT_EQ(popup->listCardData.front().value, 1);
    EXPECT_GE(data().ticket_spin(), 1);
}

TEST_F(Wheel, TenTicketsUnlockTheFeaturedHeroOnce) {
    constexpr int kHero = 12;
    HeroLocked(kHero, true);
    // One short of the ten that the unlock costs.
    Balances(0, 0, 9);
    CasinoView& view = Open(std::make_shared<CasinoViewParams>(kHero));
    ASSERT_EQ(view.ID_Hero, kHero);
    EXPECT_TRUE(view.objSelwyr->activeSelf());
    EXPECT_TRUE(view.objGetSelwyr->activeSelf());
    EXPECT_FALSE(view.objBtnGetSelwyr->activeSelf());
    // Called directly because its button is hidden at nine tickets, to show that the handler
    // refuses by itself.
    view.UnlockSelwyr();
    EXPECT_FALSE(ConfigDataManager::Hero(kHero)->getUnlocked()) << "nine tickets do nothing";
    EXPECT_EQ(data().ticket_spin(), 9);

    // The ticket slot's payout shows the unlock button as the tenth arrives.
    NextDrawOn(kTicketSlot);
    ASSERT_TRUE(view.FreeButton2->Press());
    // 9 + 1, credited at the press. The label follows at once, while the unlock button replaces
    // the progress block only by the end of the payout.
    EXPECT_EQ(data().ticket_spin(), 10);
    EXPECT_EQ(view.txtValueTicketCurrent->text, "<color=green>10</color>/10 TO GET");
    PayOut();
    EXPECT_TRUE(view.objBtnGetSelwyr->activeSelf());
    EXPECT_FALSE(view.objGetSelwyr->activeSelf());
    ASSERT_TRUE(view.btnGetSelwyr->Press());
    EXPECT_TRUE(ConfigDataManager::Hero(kHero)->getUnlocked());
    EXPECT_EQ(data().ticket_spin(), 0);
    EXPECT_EQ(TopId(), DialogIndex::PopupUnlock);
    world().Step();
    EXPECT_EQ(engine::PlayerPrefs::Store().DirtyCount(), 0u);
    // A second call on the unlocked hero must neither spend tickets nor take the count below zero.
    view.UnlockSelwyr();
    EXPECT_EQ(data().ticket_spin(), 0);
    EXPECT_FALSE(view.objSelwyr->activeSelf()) << "an unlocked hero's block hides";
    // Where the wheel stands once the hero's block is gone.
    EXPECT_FLOAT_EQ(view.rtfSpin->anchoredPosition().x, -160);
}

TEST_F(Wheel, TheFeaturedHeroIsTheOneNamedEvenHeroZeroAndWalkingOutForgetsIt) {
    // Hero 0 is a valid choice, as -1 is the value for no hero; a test for zero or for a positive
    // number would lose it.
    HeroLocked(0, true);
    CasinoView& view = Open(std::make_shared<CasinoViewParams>(0));
    EXPECT_EQ(view.ID_Hero, 0);
    EXPECT_EQ(CasinoView::IdFromShop(), 0);
    ViewManager::I().SwitchView(ViewIndex::MenuView);
    Settle();
    // Leaving the view clears the hero named for it, so the next opening without parameters
    // chooses afresh.
    EXPECT_EQ(CasinoView::IdFromShop(), -1);

    // Unnamed: one of the five candidates still locked, else hero 13 (then shown unlocked).
    for (int hero : {7, 8, 11, 12}) HeroLocked(hero, false);
    HeroLocked(13, true);
    EXPECT_EQ(Open().ID_Hero, 13);
    // Now all five are unlocked: 13 still comes back as the fallback, but its block stays hidden.
    HeroLocked(13, false);
    ViewManager::I().SwitchView(ViewIndex::MenuView);
    Settle();
    CasinoView& again = Open();
    EXPECT_EQ(again.ID_Hero, 13);
    EXPECT_FALSE(again.objSelwyr->activeSelf());
}

TEST_F(Wheel, WhileASpinRunsTheBackButtonAndKeyDoNothing) {
    // Gives the wheel a view to go back to, which the last check needs.
    ViewManager::I().SwitchView(ViewIndex::MenuView);
    Settle();
    CasinoView& view = Open();
    ASSERT_TRUE(view.FreeButton2->Press());
    Seconds(1);
    // The press itself is accepted; it is the handler behind it that must do nothing during a
    // turn.
    ASSERT_TRUE(view.btnBack->Press());
    auto& controls = world().Service<engine::TouchControls>();
    controls.PressButton(engine::TouchControls::kBackButton);
    // The key is held for a frame before its release, so the game gets to see it down.
    world().Step();
    controls.ReleaseButton(engine::TouchControls::kBackButton);
    Seconds(1);
    EXPECT_EQ(ViewManager::I().CurrentView(), ViewIndex::CasinoView);
    EXPECT_TRUE(view.mIsSpinning);
    // Waits the full turn again although part of it has passed; the grant dialog stays up, so the
    // longer wait does no harm.
    PayOut();
    view.OnBack();
    Seconds(1);  // behind the curtain
    Settle();
    EXPECT_EQ(ViewManager::I().CurrentView(), ViewIndex::MenuView) << "back to where the wheel was opened from";
}

TEST_F(Wheel, TheHeroScreensUnlockByTicketsLeadsToTheWheelFeaturingThatHero) {
    constexpr int kHero = 9;
    // Guards the premise: if the configuration stops pricing this hero in tickets, the test stops
    // here instead of failing somewhere less clear.
    ASSERT_EQ(ConfigDataManager::UpgradeRecord().GetGemUnlock(kHero).currencyType, CurrencyType::TICKET_SPIN);
    HeroLocked(kHero, true);
    // No tickets, so the unlock attempt below leads to the shortage message and not to an unlock.
    Balances(0, 0, 0);
    SetInt("ShopView", 2);
    ViewManager::I().SwitchView(ViewIndex::ShopView);
    Settle();
    auto* heroes = dynamic_cast<ShopView*>(ViewManager::I().currentView());
    ASSERT_NE(heroes, nullptr);
    heroes->magnetic->SnapTo(kHero);
    // Half a second for the list to come to rest on the hero, since the unlock acts on the one
    // selected.
    world().StepFrames(30);
    heroes->UnlocFighter(CurrencyType::TICKET_SPIN);
    world().StepFrames(2);
    auto* shortage = dynamic_cast<MessageWithOptionDialog*>(Top());
    ASSERT_NE(shortage, nullptr);
    // Accepting the message's option is what opens the wheel, and the hero's number has to travel
    // with it.
    shortage->OnOption();
    Seconds(2);
    Settle();
    auto* view = dynamic_cast<CasinoView*>(ViewManager::I().currentView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ID_Hero, kHero);
}

TEST_F(Wheel, TheTicketOfferCreditsFiveTicketsOnceWithItsCountAndACancelGivesNothing) {
    Balances(0, 0, 0);
    auto* offer = dynamic_cast<PopupTicketSpin*>(DialogManager::I().Show(DialogIndex::PopupTicketSpin));
    ASSERT_NE(offer, nullptr);
    world().StepFrames(2);
    EXPECT_EQ(offer->txtCost->text, "$0.99");
    auto& store = *world().FindService<engine::PurchaseService>();
    // Taken before either attempt, so the single increase checked below also shows that the
    // cancelled purchase wasn't counted.
    const int counted = data().totalIapPurchased();
    offer->OnBuy();
    ASSERT_TRUE(store.Cancel());
    world().StepFrames(3);
    EXPECT_EQ(data().ticket_spin(), 0);
    // The offer stays open after a cancel, which is why the same pointer can be used to buy again.
    EXPECT_EQ(TopId(), DialogIndex::PopupTicketSpin);

    offer->OnBuy();
    ASSERT_TRUE(store.Confirm());
    world().StepFrames(3);
    // Credited by the purchase itself, before the dialog that shows the tickets is closed.
    EXPECT_EQ(data().ticket_spin(), 5);
    EXPECT_EQ(data().totalIapPurchased(), counted + 1);
    ASSERT_EQ(TopId(), DialogIndex::BuyMarevDialog) << "the offer closed and the tickets show";
    EXPECT_EQ(dynamic_cast<BuyMarevDialog*>(Top())->typeItem, BuyMarevDialog::TypeItem::TICKET_SPIN);
    world().Step();
    EXPECT_EQ(engine::PlayerPrefs::Store().DirtyCount(), 0u);
    // Runs the dialog and its flying pieces to the end, so a late second credit would show up in
    // the last check.
    Seconds(3);
    DialogManager::I().Hide();
    Seconds(2);
    EXPECT_EQ(data().ticket_spin(), 5) << "shown, not credited again";
}

TEST_F(Wheel, AKillDuringTheTurnRelaunchesWithThePrizeCreditedOnce) {
    Balances(100, 0, 0);
    CasinoView& view = Open();
    NextDrawOn(kBigCoinSlot);
    ASSERT_TRUE(view.FreeButton2->Press());
    // Still within the turn, before the payout and its dialog.
    Seconds(2);
    // Copied while the first launch is still running, so the copy holds only what had reached the
    // disk and gains nothing from an orderly quit.
    const auto folder = purchase_test::CopyCommitted(launches.dataDir(), "kill");
    purchase_test::KilledAndRelaunched next(folder);
    // Makes the relaunched world the current one, so that data() and GetInt below read from it and
    // not from the first launch. Declared after `next`, it ends before that world is destroyed.
    engine::World::Scope scope(*next.world);
    // 100 + 10000: neither lost in the kill nor paid again at the restart.
    EXPECT_EQ(data().marev(), 10100);
    EXPECT_EQ(GetInt(CasinoView::kFreeTodayKey, 0), 1) << "and the day's free spin is used";
    EXPECT_EQ(Missions(), 1);
}

TEST_F(Wheel, FromAFightsLosePopupTheWheelOpensInTheMainSceneAndBackGoesToTheLevelMap) {
    // The lose popup's SPIN hands the wheel to the main scene's load.
    GameManager::I().ClearToMenu(ViewIndex::CasinoView, nullptr);
    world().scenes().LoadScene(SceneIndex::MainScene);
    Seconds(3);
    Settle();
    auto* view = dynamic_cast<CasinoView*>(ViewManager::I().currentView());
    ASSERT_NE(view, nullptr);
    // Nothing to go back to shows as an empty stack or the empty view on top. The order of the
    // tests matters, as back() on an empty stack is undefined.
    EXPECT_TRUE(ViewManager::I().stackView().empty() || ViewManager::I().stackView().back() == ViewIndex::EmptyView);
    view->OnBack();
    Seconds(1);
    Settle();
    EXPECT_EQ(ViewManager::I().CurrentView(), ViewIndex::SelectLevelView) << "nothing behind: the level map";
}
