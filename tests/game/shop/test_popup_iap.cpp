// The shop popup from its layout file: the tab an opening names, the tab
// buttons, a record of another kind showing nothing, the coins tab's gem and
// ticket trades charged and credited in one save, and the free gem and coin
// videos on their 3-hour waits.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/CurrentUser.h"
#include "game/core/TrueTime.h"
#include "game/shop/BuyMarevDialog.h"
#include "game/shop/PopupIAP.h"
#include "game/ui/MessageWithOptionDialog.h"
#include "tests/game/shop/RewardDialogFixture.h"
#include "tests/game/ui/FocusWalk.h"

using namespace game;
using engine::AdOutcome;
using Tab = PopupIapParams::TypePopup;

namespace {

constexpr const char* kRoot = "DialogManager/PopupIAP/";

// Fixture for the shop tests, with a clock and a new main user besides the balances. Tests open
// the popup on a tab, act through Press or Click, and close a reward with CloseGrant before
// looking at the shop again.
class Shop : public reward_test::RewardDialogs {
protected:
    void SetUp() override {
        // The base setup comes first because it provides the world that the clock is installed in.
        // The new user replaces the current one, so its video waits start out not running.
        RewardDialogs::SetUp();
        TrueTime::Install(world);
        CurrentUser::SetMain(CurrentUser::New());
        world.Step();
    }
    // Hands back whatever the opening gave, null included, so that a refused opening can be tried
    // without a failure here; the overload below expects a popup.
    PopupIAP* Open(std::shared_ptr<DialogParams> params) {
        auto* popup = dynamic_cast<PopupIAP*>(dialogs().Show(DialogIndex::PopupIAP, std::move(params)));
        world.StepFrames(2);
        return popup;
    }
    PopupIAP& Open(Tab tab) {
        PopupIAP* popup = Open(std::make_shared<PopupIapParams>(tab));
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    bool Press(const std::string& part) {
        const bool clicked = Click(kRoot + part);
        world.Step();
        return clicked;
    }
    BaseDialog* Top() {
        BaseDialog* top = dialogs().currentDialog();
        return top != nullptr && top->isShow ? top : nullptr;
    }
    void GiveGems(int gems) { data().AddDiamond(gems - data().diamond(), "cheat"); }
    // Closes the reward-grant dialog on top once its figure has played.
    void CloseGrant() {
        auto* grant = dynamic_cast<BuyMarevDialog*>(Top());
        ASSERT_NE(grant, nullptr);
        world.StepFrames(130);
        grant->OnOK();
        world.Step();
    }
    // Being static, it can be called from the lambdas of the free-video cases that capture
    // nothing.
    static CurrentUser& user() { return *CurrentUser::main(); }
};

TEST_F(Shop, EachTabItIsOpenedOnIsShownAloneAndTheTabButtonsSwitch) {
    struct Case {
        Tab tab;
        const char* panel;
        const char* title;
    };
    const Case cases[] = {{Tab::PACKS, "Packs", "PACKS"},
                          {Tab::GEMS, "Gems", "GEMS"},
                          {Tab::COINS, "Coins", "COINS"},
                          {Tab::CHEST, "Chest", "CHESTS"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        PopupIAP& shop = Open(c.tab);
        EXPECT_TRUE(shop.isShow);
        // The tab value doubles as the index into panels and toggles: for COINS it is 2, so
        // panels[2] is the active one and toggles[2] the one that cannot be pressed.
        EXPECT_EQ(shop.targetPanel, static_cast<int>(c.tab));
        EXPECT_EQ(shop.txtTitle->text, c.title);
        for (int i = 0; i < PopupIAP::kTabCount; ++i) {
            EXPECT_EQ(shop.panels[static_cast<std::size_t>(i)]->activeSelf(), i == static_cast<int>(c.tab)) << "panel " << i;
            EXPECT_EQ(shop.toggles[static_cast<std::size_t>(i)]->interactable(), i != static_cast<int>(c.tab)) << "tab " << i;
        }
        // Closing with the back button empties the screen, so the next case starts with an opening
        // and not with a tab change.
        ASSERT_TRUE(Press("BtnBack"));
        EXPECT_EQ(Top(), nullptr);
    }
    // The tab buttons: from the packs to the coins and on to the chests.
    PopupIAP& shop = Open(Tab::PACKS);
    // A tab button changes the panel inside the open popup, so the reference taken at the opening
    // stays good. The numbering starts at 0: Tab2 is the coins tab.
    ASSERT_TRUE(Press("Content/Tabs/Tab2"));
    EXPECT_EQ(shop.targetPanel, 2);
    EXPECT_TRUE(shop.panels[2]->activeSelf());
    EXPECT_FALSE(shop.panels[0]->activeSelf());
    EXPECT_EQ(shop.txtTitle->text, "COINS");
    ASSERT_TRUE(Press("Content/Tabs/Tab3"));
    EXPECT_EQ(shop.targetPanel, 3);
    EXPECT_FALSE(shop.panels[2]->activeSelf());
}

TEST_F(Shop, WithoutATabRecordNothingIsShownAndTheStackKeepsNoEntry) {
    // A record of an unrelated type stands beside the null record: a check for null alone would
    // let it through.
    struct Other : DialogParams {};
    for (std::shared_ptr<DialogParams> params : {std::shared_ptr<DialogParams>(), std::shared_ptr<DialogParams>(std::make_shared<Other>())}) {
        engine::LogCapture log;
        // The size is compared, and not just the top dialog, since an entry could stay on the
        // stack without being shown.
        const std::size_t before = dialogs().dialogStack().size();
        Open(params);
        EXPECT_EQ(dialogs().dialogStack().size(), before);
        EXPECT_EQ(Top(), nullptr);
        EXPECT_TRUE(log.Contains("[PopupIAP] shown without a tab record"));
    }
    // A proper record afterwards still opens it.
    EXPECT_TRUE(Open(Tab::COINS).isShow);
}

TEST_F(Shop, ACoinPackChargesItsGemsAndCreditsItsCoinsInOneSave) {
    PopupIAP& shop = Open(Tab::COINS);
    // Price and amount are read from the popup, so the expected numbers follow its setup while the
    // sums below stay exact.
    const int price = shop.costGem[1];
    const int amount = shop.coinsPack[1];
    EXPECT_EQ(engine::FindPart<engine::Text>(shop.gameObject(), "Content/Coins/Pack1/Price")->text,
              std::to_string(price) + " GEMS");
    GiveGems(price);  // exactly the price is enough
    const int coins = data().marev();
    earned.clear();
    // Click alone, without the frame that Press adds, shows that the charge, the credit and the
    // save all happen inside the button's handler.
    ASSERT_TRUE(Click(std::string(kRoot) + "Content/Coins/Pack1"));
    EXPECT_EQ(data().diamond(), 0);
    EXPECT_EQ(data().marev(), coins + amount);
    EXPECT_EQ(engine::PlayerPrefs::Store().DirtyCount(), 0u) << "charge and credit committed together, before a frame";
    auto* grant = dynamic_cast<BuyMarevDialog*>(Top());
    ASSERT_NE(grant, nullptr);
    EXPECT_EQ(grant->typeItem, BuyMarevDialog::TypeItem::COIN);
    EXPECT_EQ(grant->value, amount);
    EXPECT_FALSE(grant->VideoOffered());
    EXPECT_EQ(earned, (std::vector<std::string>{"coin " + std::to_string(amount) + " TabCoins"}));
    CloseGrant();
    EXPECT_EQ(Top(), &shop);
    EXPECT_EQ(data().marev(), coins + amount) << "closing the grant adds nothing";
}

TEST_F(Shop, TooFewGemsForACoinPackChargesNothingAndOffersTheGemsTab) {
    PopupIAP& shop = Open(Tab::COINS);
    // One gem short is the nearest refusal; the test above covers the exact price, and together
    // they fix the limit.
    GiveGems(shop.costGem[0] - 1);
    const int coins = data().marev();
    ASSERT_TRUE(Press("Content/Coins/Pack0"));
    auto* message = dynamic_cast<MessageWithOptionDialog*>(Top());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->msg->text.rfind("Not enough Gems!", 0), 0u) << message->msg->text;
    EXPECT_EQ(data().diamond(), shop.costGem[0] - 1);
    EXPECT_EQ(data().marev(), coins);
    // The option moves the open shop to its gems tab and does not stack a second popup, which the
    // comparison with the same object confirms.
    message->OnOption();
    world.Step();
    EXPECT_EQ(Top(), &shop);
    EXPECT_EQ(shop.targetPanel, static_cast<int>(Tab::GEMS));
    EXPECT_TRUE(shop.panels[1]->activeSelf());
}

TEST_F(Shop, ASpinTicketTradesForCoinsAndWithoutOneNothingIsCharged) {
    PopupIAP& shop = Open(Tab::COINS);
    // Two tickets let the trade leave one behind, so a charge of one is told apart from one that
    // empties the stock.
    data().AddTicketSpin(2 - data().ticket_spin(), "cheat");
    const int coins = data().marev();
    ASSERT_TRUE(Click(std::string(kRoot) + "Content/Coins/BtnTicket"));
    EXPECT_EQ(data().ticket_spin(), 1);
    EXPECT_EQ(data().marev(), coins + PopupIAP::kTicketCoins);
    EXPECT_EQ(engine::PlayerPrefs::Store().DirtyCount(), 0u);
    CloseGrant();
    // The last ticket is spent outside the shop, so the next press meets a stock of zero while the
    // popup is still open.
    data().SpendTicketSpin(1, "cheat");
    ASSERT_TRUE(Press("Content/Coins/BtnTicket"));
    auto* message = dynamic_cast<MessageWithOptionDialog*>(Top());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->msg->text.rfind("Not enough Spin tickets!", 0), 0u) << message->msg->text;
    EXPECT_EQ(data().marev(), coins + PopupIAP::kTicketCoins);
    EXPECT_EQ(data().ticket_spin(), 0);
    EXPECT_EQ(shop.targetPanel, static_cast<int>(Tab::COINS));
}

// The free videos of the gems and coins tabs: one grant, then a 3-hour wait
// during which the button plays no video; a video not granted gives nothing
// and starts no wait.
TEST_F(Shop, AFreeVideoGrantsOnceThenWaitsThreeHours) {
    struct Case {
        const char* name;
        Tab tab;
        const char* button;
        // The schedule is fetched through a function that returns a reference, because the test
        // both reads it and moves its ExpiredTime. The lambdas must spell out the return type,
        // since a deduced one would drop the reference.
        std::function<TimedSchedule&()> wait;
        std::function<int()> balance;
        int amount;
        BuyMarevDialog::TypeItem kind;
        bool bonusVideo;
        const char* earn;
    };
    const Case cases[] = {
        {"gems", Tab::GEMS, "Content/Gems/BtnFreeVideo", []() -> TimedSchedule& { return user()._freeGemVideoSchedule; },
         [this] { return data().diamond(); }, PopupIAP::kFreeGems, BuyMarevDialog::TypeItem::GEM, true, "gem 50 TabGems_Free"},
        {"coins", Tab::COINS, "Content/Coins/BtnFreeVideo", []() -> TimedSchedule& { return user()._freeCoinVideoSchedule; },
         [this] { return data().marev(); }, PopupIAP::kFreeCoins, BuyMarevDialog::TypeItem::COIN, false, "coin 5000 TabCoins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PopupIAP& shop = Open(c.tab);
        const std::string label = std::string(c.button) + "/Label";
        EXPECT_FALSE(c.wait().IsCounDown());
        EXPECT_FALSE(engine::FindPart<engine::GameObject>(shop.gameObject(), std::string(c.button) + "/Clock")->activeSelf());
        const int before = c.balance();
        // Not granted: nothing, and the free video stays ready.
        ASSERT_TRUE(Press(c.button));
        EndVideo(AdOutcome::Skipped);
        EXPECT_EQ(c.balance(), before);
        EXPECT_FALSE(c.wait().IsCounDown());
        EXPECT_EQ(Top(), &shop);
        // Granted: the amount, saved with the start of the wait.
        earned.clear();
        ASSERT_TRUE(Press(c.button));
        EndVideo(AdOutcome::Completed);
        EXPECT_EQ(c.balance(), before + c.amount);
        EXPECT_TRUE(c.wait().IsCounDown());
        ASSERT_TRUE(c.wait().ExpiredTime.has_value());
        // The wait starts at three hours and some frames may have passed since, so the rest lies
        // at 3 or a little below; the lower bound of 2.99 allows 36 seconds.
        const double hours = (*c.wait().ExpiredTime - TrueTime::Now()).TotalHours();
        EXPECT_GT(hours, 2.99);
        EXPECT_LE(hours, 3.0);
        EXPECT_EQ(earned, (std::vector<std::string>{c.earn}));
        auto* grant = dynamic_cast<BuyMarevDialog*>(Top());
        ASSERT_NE(grant, nullptr);
        EXPECT_EQ(grant->typeItem, c.kind);
        EXPECT_EQ(grant->VideoOffered(), c.bonusVideo);
        CloseGrant();
        ASSERT_EQ(Top(), &shop);
        const int granted = c.balance();
        // During the wait: the button shows the time left and plays no video.
        const int videos = ads->showVideoCalls;
        ASSERT_TRUE(Press(c.button));
        // The button still takes the click during the wait; that it plays nothing is seen from the
        // call count.
        EXPECT_EQ(ads->showVideoCalls, videos);
        EXPECT_EQ(c.balance(), granted);
        EXPECT_TRUE(engine::FindPart<engine::GameObject>(shop.gameObject(), std::string(c.button) + "/Clock")->activeSelf());
        // Less than ten hours remain, so the time on the label begins with a zero.
        EXPECT_EQ(engine::FindPart<engine::Text>(shop.gameObject(), label)->text.rfind("0", 0), 0u)
            << engine::FindPart<engine::Text>(shop.gameObject(), label)->text;
        // Once the wait is over it is ready again.
        c.wait().ExpiredTime = TrueTime::Now().AddSeconds(-1);
        // Setting the expiry one second into the past ends the wait without real time passing, and
        // the frame lets the button drop its clock.
        world.Step();
        EXPECT_FALSE(engine::FindPart<engine::GameObject>(shop.gameObject(), std::string(c.button) + "/Clock")->activeSelf());
        ASSERT_TRUE(Press(c.button));
        EXPECT_EQ(ads->showVideoCalls, videos + 1);
        // The video is skipped so that no reward and no new wait are left when the shop closes.
        EndVideo(AdOutcome::Skipped);
        ASSERT_TRUE(Press("BtnBack"));
    }
}

TEST_F(Shop, TheKeysReachEveryButtonOfTheCoinsTab) {
    Open(Tab::COINS);
    const std::set<std::string> reached = focus_test::Walk(world, 40);
    // Tab2 is missing from the list because it belongs to the open tab, whose button is not
    // interactable.
    for (const char* part : {"BtnBack", "Content/Tabs/Tab0", "Content/Tabs/Tab1", "Content/Tabs/Tab3", "Content/Coins/Pack0",
                             "Content/Coins/Pack1", "Content/Coins/Pack2", "Content/Coins/BtnTicket",
                             "Content/Coins/BtnFreeVideo"})
        EXPECT_EQ(reached.count(std::string(kRoot) + part), 1u) << part;
}

}  // namespace
