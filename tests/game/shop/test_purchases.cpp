// Taking a real-money offer: the store's confirm panel, the attribution
// event, the wait for the focus, the count saved with its grant, one offer at
// a time; and the sale offers that sell packs: the combo carousel, the hero
// combos, the chapter, money, remove-ads and hero sales.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/AttributionService.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/GameManager.h"
#include "game/core/HeroDataRecord.h"
#include "game/modes/SelectLevelView.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/IapCatalog.h"
#include "game/shop/BuyPackDialog.h"
#include "game/shop/PopupCardHeroSale.h"
#include "game/shop/PopupCombo.h"
#include "game/shop/PopupPackCombo.h"
#include "game/ui/PopupComboParams.h"
#include "tests/game/shop/PurchaseFixture.h"

using engine::PlayerPrefs::GetInt;
using engine::PlayerPrefs::SetInt;
using game::DialogIndex;
using game::IapCatalog;
using game::PopupCombo;

namespace {

// Fixture for taking offers. It records analytics events by name and gives tests a sample offer in
// Take and the carousel in Carousel and BuyShownPack; the store is answered through Confirm and
// Cancel, and a dialog on top is closed with CloseTop.
class Offers : public purchase_test::Purchases {
public:
    std::vector<std::string> events;  // analytics events by name

    void SetUp() override {
        Purchases::SetUp();
        // The sink takes over the analytics events after the base setup; their values are ignored,
        // since the tests count names.
        game::AnalyticsManager::instance().sink = [this](const std::string& name, const auto&) {
            events.push_back(name);
        };
    }
    int Count(const std::string& name) const { return static_cast<int>(std::count(events.begin(), events.end(), name)); }
    const engine::AttributionService& attribution() { return *world().FindService<engine::AttributionService>(); }
    // Takes `sku` with a grant that counts its runs and shows the pack dialog.
    bool Take(const std::string& sku, int& runs) {
        // TakeOffer returns before the purchase is decided, and the grant runs later, so runs must
        // outlive it. The grant's result tells whether its reward could be shown, and the purchase
        // is counted on a true result.
        return iap().TakeOffer(sku, [&runs] {
            ++runs;
            auto p = std::make_shared<game::BuyPackDialogParams>();
            p->OnGetValue("test", 10, 0);
            return game::BuyPackDialog::ShowBought(p);
        });
    }
    // Two frames pass before the instance is looked up, so a carousel that closes itself has
    // already done so when the caller checks it.
    PopupCombo* Carousel(std::shared_ptr<game::DialogParams> params = nullptr) {
        dialogs().Show(DialogIndex::PackCombo, std::move(params));
        Frames(2);
        return dynamic_cast<PopupCombo*>(dialogs().Instance(DialogIndex::PackCombo));
    }
    // Pack buttons are named by pack id, which is idCurrent, and not by the place in the list.
    // Once the store's panel is up, Confirm answers it and lets the grant run.
    void BuyShownPack(PopupCombo& combo) {
        ASSERT_TRUE(Click("DialogManager/PackCombo/Content/Panels/Pack" + std::to_string(combo.idCurrent) + "/BtnBuy"));
        ASSERT_TRUE(store().Current().has_value()) << "the store asks";
        Confirm();
    }
    static bool Unlocked(int hero) { return game::ConfigDataManager::Hero(hero)->getUnlocked(); }
};

TEST_F(Offers, AConfirmedOfferIsReportedCountedAndGrantedOnceTheFocusIsBack) {
    int runs = 0;
    ASSERT_TRUE(Take(IapCatalog::kMoneySku, runs));
    ASSERT_TRUE(store().Current().has_value());
    EXPECT_EQ(store().Current()->product.price, "$4.99");
    EXPECT_EQ(iap().phase(), game::IAPManager::Phase::Confirming);
    EXPECT_FALSE(iap().HasFocus()) << "the store's panel has the focus";

    // The store is confirmed directly here, without the frames that the Confirm helper lets pass,
    // so the state between payment and grant can be checked.
    ASSERT_TRUE(store().Confirm());
    ASSERT_EQ(attribution().events().size(), 1u) << "reported to attribution at once";
    const auto& af = attribution().events()[0];
    EXPECT_EQ(af.name, "af_purchase");
    EXPECT_EQ(af.values.at("af_currency"), "USD");
    EXPECT_EQ(af.values.at("af_revenue"), "4.99");
    EXPECT_EQ(af.values.at("af_quantity"), "1");
    EXPECT_EQ(runs, 0) << "the grant waits for the focus";
    EXPECT_EQ(data().totalIapPurchased(), 0);

    // These frames give the focus back to the game, and the waiting grant runs then.
    Frames(3);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(data().totalIapPurchased(), 1);
    EXPECT_EQ(Count("iapPurchased"), 1);
    EXPECT_TRUE(Shown(DialogIndex::PopupBuyPacks));
    EXPECT_FALSE(iap().IsPending());
    const auto dump = game::IAPManager::DumpState();
    EXPECT_EQ(dump["count"], 1);
    EXPECT_EQ(dump["taken"], nlohmann::ordered_json::array({IapCatalog::kMoneySku}));
    EXPECT_EQ(dump["packsToCredit"].size(), 1u) << "credited half a second after the pack dialog shows";
    EXPECT_EQ(dump["requests"].at(0)["outcome"], "confirmed");
    // Saved: a kill now keeps the count and the pack, to be credited next launch.
    purchase_test::KilledAndRelaunched next(KillCopy("count"));
    // The scope makes the relaunched world the current one, so data() below reads the reloaded
    // save. The 10 gems were still uncredited at the kill, and the relaunch credits them.
    engine::World::Scope scope(*next.world);
    EXPECT_EQ(data().totalIapPurchased(), 1);
    EXPECT_EQ(data().diamond(), 10);
}

TEST_F(Offers, TwoOffersCountTwoAndASecondTakeWhileOneIsPendingIsRefusedLosingNothing) {
    int first = 0, second = 0;
    ASSERT_TRUE(Take(IapCatalog::ComboSku(1), first));
    EXPECT_FALSE(Take(IapCatalog::ComboSku(2), second)) << "refused while the first asks";
    ASSERT_TRUE(store().Confirm());
    EXPECT_FALSE(Take(IapCatalog::ComboSku(2), second)) << "refused while the first waits for the focus";
    Frames(3);
    EXPECT_EQ(first, 1);
    // The refused take was dropped and not queued, so finishing the first offer does not start it.
    EXPECT_EQ(second, 0);
    EXPECT_EQ(data().totalIapPurchased(), 1);

    ASSERT_TRUE(Take(IapCatalog::ComboSku(2), second));
    Confirm();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(data().totalIapPurchased(), 2);
    EXPECT_EQ(Count("iapPurchased"), 2);
    EXPECT_EQ(iap().taken(), (std::vector<std::string>{IapCatalog::ComboSku(1), IapCatalog::ComboSku(2)}));
}

TEST_F(Offers, ACancelledOrUnknownOfferGrantsAndCountsNothing) {
    int runs = 0;
    ASSERT_TRUE(Take(IapCatalog::kRemoveAdsSku, runs));
    Cancel();
    // An unknown sku is refused at once, whereas the cancelled offer was accepted first and ended
    // at the store's panel.
    EXPECT_FALSE(Take("no.such.offer", runs));
    // The frames give a late grant the chance to show itself before the counts are compared.
    Frames(3);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(data().totalIapPurchased(), 0);
    EXPECT_TRUE(attribution().events().empty());
    EXPECT_FALSE(iap().IsPending());
    EXPECT_EQ(store().Requests().back().outcome, "cancelled");
}

TEST_F(Offers, AGrantThatCannotBeShownIsNotCounted) {
    // The purchase is confirmed, yet a grant that returns false raises neither the saved count nor
    // the analytics event.
    ASSERT_TRUE(iap().TakeOffer(IapCatalog::kMoneySku, [] { return false; }));
    Confirm();
    EXPECT_EQ(data().totalIapPurchased(), 0);
    EXPECT_EQ(Count("iapPurchased"), 0);
}

TEST_F(Offers, AfterTheFirstPurchaseNoInterstitialShows) {
    game::AdsManager::I().timeShowInter = 0;
    data().UnlockAds();
    dialogs().Show(DialogIndex::PopupRemoveAds);
    Frames(2);
    ASSERT_TRUE(Click("DialogManager/PopupRemoveAds/Content/BtnBuy"));
    Confirm();
    // One second is longer than the half second after which a shown pack is credited, so the gems
    // can be compared.
    Seconds(1);
    EXPECT_FALSE(game::AdsManager::I().InterstitialGateOpen());
    EXPECT_FALSE(data().isUnlockAds()) << "the remove-ads item keeps its stored meaning";
    EXPECT_EQ(GetInt("OnBuyPackRemoveAds", 0), 1);
    EXPECT_EQ(data().diamond(), 1000);
    EXPECT_FALSE(Shown(DialogIndex::PopupRemoveAds));
}

// ---------------------------------------------------------------- the carousel

TEST_F(Offers, TheStarterPackButtonOpensPackFiveAndItsPurchaseClosesTheCarousel) {
    // With packs 0 to 4 bought, the list holds 5 to 10, so pack 5 sits at position 0. Taking the
    // requested 5 as a position would open pack 10.
    for (int i = 0; i < 5; ++i) SetInt("combo.pack" + std::to_string(i), 1);
    PopupCombo* combo = Carousel(std::make_shared<game::PopupComboParams>(5));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->idCurrent, 5) << "pack 5, not the pack at list position 5";
    EXPECT_EQ(combo->idFlag, 0);
    BuyShownPack(*combo);
    EXPECT_FALSE(Shown(DialogIndex::PackCombo));
    EXPECT_TRUE(Shown(DialogIndex::PopupBuyPacks));
    EXPECT_EQ(GetInt("combo.pack5", 0), 1);
    Seconds(0.6f);
    EXPECT_EQ(data().diamond(), 1400);
    EXPECT_EQ(data().marev(), 80000);
    EXPECT_EQ(data().GetFragment(0), 30);
}

TEST_F(Offers, AfterTheStarterPackWasBoughtARequestForItCountsAsNoRequest) {
    SetInt("combo.pack5", 1);
    PopupCombo* combo = Carousel(std::make_shared<game::PopupComboParams>(5));
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(Shown(DialogIndex::PackCombo));
    // Eleven packs less the bought one leave ten, so idFlag, a position in that list, runs from 0
    // to 9. The idPack of -1 marks the request as dropped.
    EXPECT_EQ(combo->listIDPack.size(), 10u);
    EXPECT_NE(combo->idCurrent, 5);
    EXPECT_GE(combo->idFlag, 0);
    EXPECT_LT(combo->idFlag, 10);
    EXPECT_EQ(combo->idPack, -1);
    // Shown without a record later, it does not ask for the bought pack again.
    CloseTop("BtnBack");
    // The second opening has no record, so a request kept from the first one would come back here.
    combo = Carousel();
    EXPECT_NE(combo->idCurrent, 5);
}

TEST_F(Offers, WithNothingOnOfferTheCarouselClosesItselfOnceShown) {
    // All eleven packs, 0 to 10, are marked bought, which leaves the list empty.
    for (int i = 0; i < 11; ++i) SetInt("combo.pack" + std::to_string(i), 1);
    Carousel();
    EXPECT_FALSE(Shown(DialogIndex::PackCombo));
    EXPECT_TRUE(dialogs().dialogStack().empty());
}

TEST_F(Offers, BuyingTheLastPackClosesTheCarouselAfterItsPackDialog) {
    for (int i = 0; i < 11; ++i)
        if (i != 1) SetInt("combo.pack" + std::to_string(i), 1);
    PopupCombo* combo = Carousel();
    ASSERT_EQ(combo->idCurrent, 1);
    // A list of one pack has no neighbour on either side, so both arrows are hidden.
    EXPECT_FALSE(combo->objNext->activeSelf());
    EXPECT_FALSE(combo->objPrev->activeSelf());
    BuyShownPack(*combo);
    EXPECT_TRUE(Shown(DialogIndex::PackCombo)) << "open beneath the pack dialog";
    Seconds(0.6f);
    EXPECT_EQ(data().GetStone(0), 30);
    EXPECT_EQ(data().GetStone(1), 10);
    CloseTop("BtnCollect");
    // The carousel stays open under the pack dialog and closes after that dialog is collected; the
    // frames let it do so.
    Frames(2);
    EXPECT_FALSE(Shown(DialogIndex::PackCombo));
}

TEST_F(Offers, ArrowsWalkThePacksOnOffer) {
    SetInt("combo.pack3", 1);
    PopupCombo* combo = Carousel(std::make_shared<game::PopupComboParams>(0));
    ASSERT_EQ(combo->idCurrent, 0);
    EXPECT_TRUE(combo->objNext->activeSelf());
    EXPECT_FALSE(combo->objPrev->activeSelf());
    std::vector<int> seen = {combo->idCurrent};
    // The loop ends when the last pack hides the next arrow. A click that fails ends the test, so
    // the loop cannot hang on a missing button.
    while (combo->objNext->activeSelf()) {
        ASSERT_TRUE(Click("DialogManager/PackCombo/Content/BtnNext"));
        seen.push_back(combo->idCurrent);
    }
    // Pack 3 is bought, so the walk goes from 2 to 4.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_TRUE(combo->objPrev->activeSelf());
    // The popups are indexed by pack id, and the walk ends on 10, so that one alone is shown.
    for (std::size_t i = 0; i < combo->popups.size(); ++i)
        EXPECT_EQ(combo->popups[i]->isShow, static_cast<int>(i) == 10) << i;
}

TEST_F(Offers, AHeroComboUnlocksBothHeroesBeforeItsPopupsThenGivesItsGemsAndSurvivesAKill) {
    // Pack 4: heroes 5 and 6, 500 gems, no coins.
    PopupCombo* combo = Carousel(std::make_shared<game::PopupComboParams>(4));
    ASSERT_EQ(combo->idCurrent, 4);
    ASSERT_FALSE(Unlocked(5));
    ASSERT_FALSE(Unlocked(6));
    BuyShownPack(*combo);
    EXPECT_TRUE(Unlocked(5)) << "both heroes are the player's before the first celebration";
    EXPECT_TRUE(Unlocked(6));
    EXPECT_EQ(Top(), DialogIndex::PopupUnlock);
    EXPECT_EQ(data().diamond(), 0) << "the gems follow the celebrations";

    // Killed while the first popup shows: the next launch has everything.
    {
        // The relaunch runs on a copy of the save in its own block; when the block ends, the first
        // game goes on from where it stood.
        purchase_test::KilledAndRelaunched next(KillCopy("hero-combo"));
        engine::World::Scope scope(*next.world);
        EXPECT_TRUE(Unlocked(5));
        EXPECT_TRUE(Unlocked(6));
        // The gems still waiting behind the celebrations are credited in the relaunch, so 500 here
        // stands against 0 in the running game.
        EXPECT_EQ(data().diamond(), 500);
        EXPECT_EQ(data().totalIapPurchased(), 1);
        EXPECT_EQ(GetInt("combo.pack4", 0), 1);
    }

    // Played on: the second popup, then a one-item pack of 500 gems.
    auto closeUnlock = [this] {
        Seconds(4);  // the celebration's effect plays out before its back button shows
        CloseTop("BtnBack");
    };
    closeUnlock();
    EXPECT_EQ(Top(), DialogIndex::PopupUnlock) << "the second hero's popup";
    closeUnlock();
    ASSERT_EQ(Top(), DialogIndex::PopupBuyPacks);
    auto* pack = dynamic_cast<game::BuyPackDialog*>(dialogs().Instance(DialogIndex::PopupBuyPacks));
    // The pack grants gems and nothing else, so one slot is filled and the second stays off.
    EXPECT_TRUE(pack->slots[0]->activeSelf());
    EXPECT_FALSE(pack->slots[1]->activeSelf());
    Seconds(0.6f);
    EXPECT_EQ(data().diamond(), 500);
    EXPECT_EQ(data().marev(), 0);
    EXPECT_TRUE(data().PendingPacks().empty());
    CloseTop("BtnCollect");
    EXPECT_EQ(Top(), DialogIndex::PackCombo) << "the carousel, without the bought pack";
    // The carousel object is the one obtained at the start; it has left pack 4 and rebuilt its
    // list.
    EXPECT_NE(combo->idCurrent, 4);
    EXPECT_EQ(combo->listIDPack.size(), 10u);
}

// ---------------------------------------------------------------- the single offers

TEST_F(Offers, TheChapterOfferSellsThatChaptersPackAndMarksItBoughtForTheShopToo) {
    auto params = std::make_shared<game::PopupPackChap1Params>();
    params->chapter = 2;
    dialogs().Show(DialogIndex::PopupPackChap1, params);
    Frames(2);
    // Showing the offer lowers its counter from the default of 3 to 2; the purchase later sets it
    // to 0.
    EXPECT_EQ(GetInt("counter.chapter.2", 3), 2);
    ASSERT_TRUE(Click("DialogManager/PopupPackChap1/Content/BtnBuy"));
    ASSERT_TRUE(store().Current().has_value());
    EXPECT_EQ(store().Current()->product.sku, IapCatalog::ChapterSku(2));
    Confirm();
    EXPECT_EQ(GetInt("buy_pack_chap2", 0), 1);
    EXPECT_EQ(GetInt("counter.chapter.2", 3), 0);
    EXPECT_FALSE(Shown(DialogIndex::PopupPackChap1));
    Seconds(0.6f);
    EXPECT_EQ(data().epickey(), 5);
    EXPECT_EQ(data().GetStone(2), 50);
    EXPECT_EQ(data().diamond(), 1500);
    EXPECT_EQ(data().freeRevival(), 10);
}

TEST_F(Offers, ClosingAnOfferGrantsNothingAndKeepsItsCounterLowered) {
    struct Case {
        DialogIndex id;
        const char* key;
        // The fallback is what an unwritten counter reads as, and it differs from the expected
        // value in each row, so a counter that was not lowered fails the check. The step depends
        // on the offer: 50 to 40, but 30 to 29.
        int fallback, after;
    };
    const Case cases[] = {
        {DialogIndex::PopupPackMoney, "counter.money", 3, 2},
        {DialogIndex::PopupRemoveAds, "counter.removeads", 3, 2},
        {DialogIndex::PopupHeroSale, "counter.salehero.3", 50, 40},
        {DialogIndex::PopupSuperSale, "counter.supersale", 50, 40},
        {DialogIndex::PackCombo, "counter.combopack", 30, 29},
    };
    for (const Case& c : cases) {
        dialogs().Show(c.id);
        Frames(2);
        ASSERT_TRUE(Shown(c.id)) << game::DialogIndexName(c.id);
        CloseTop("BtnBack");
        EXPECT_FALSE(Shown(c.id)) << game::DialogIndexName(c.id);
        EXPECT_EQ(GetInt(c.key, c.fallback), c.after) << c.key;
    }
    EXPECT_FALSE(store().Current().has_value());
    EXPECT_EQ(data().totalIapPurchased(), 0);
    EXPECT_EQ(data().diamond(), 0);
}

TEST_F(Offers, TheMoneyPackAndTheHeroSaleGrantTheirContents) {
    dialogs().Show(DialogIndex::PopupPackMoney);
    Frames(2);
    ASSERT_TRUE(Click("DialogManager/PopupPackMoney/Content/BtnBuy"));
    Confirm();
    Seconds(0.6f);
    EXPECT_EQ(data().diamond(), 1000);
    EXPECT_EQ(data().marev(), 50000);
    EXPECT_EQ(GetInt("OnBuyPackGem", 0), 1);
    CloseTop("BtnCollect");

    dialogs().Show(DialogIndex::PopupHeroSale);
    Frames(2);
    ASSERT_FALSE(Unlocked(3));
    ASSERT_TRUE(Click("DialogManager/PopupHeroSale/Content/BtnBuy"));
    Confirm();
    EXPECT_TRUE(Unlocked(3));
    EXPECT_EQ(Top(), DialogIndex::PopupUnlock);
    EXPECT_EQ(GetInt("counter.salehero.3", 50), 0);
    // The money pack and the hero sale each count as one purchase, giving two.
    EXPECT_EQ(data().totalIapPurchased(), 2);
}

TEST_F(Offers, TheHeroCardSaleTakesNoOffer) {
    dialogs().Show(DialogIndex::PopupCardHeroSale, std::make_shared<game::PopupCardHeroSaleParams>(2));
    Frames(2);
    ASSERT_TRUE(Shown(DialogIndex::PopupCardHeroSale));
    ASSERT_TRUE(Click("DialogManager/PopupCardHeroSale/Content/BtnBuy"));
    Frames(2);
    // The buy button leads to no store request and the dialog closes all the same, so both the
    // open panel and the request history are checked.
    EXPECT_FALSE(store().Current().has_value());
    EXPECT_TRUE(store().Requests().empty());
    EXPECT_FALSE(Shown(DialogIndex::PopupCardHeroSale));
}

}  // namespace
