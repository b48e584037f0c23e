// The shop's real-money tabs on the whole game with the store's stand-in: the
// chapter pack carousel (which chapters it offers, its arrows, a bought pack
// gone from it and from the level map's offer), the money and remove-ads
// packs sold once, and the gem packs, doubled until bought once.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/CurrentUser.h"
#include "game/modes/SelectLevelView.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/IapCatalog.h"
#include "game/shop/BuyMarevDialog.h"
#include "game/shop/BuyPackDialog.h"
#include "game/shop/PopupIAP.h"
#include "game/shop/PopupPackChap1.h"
#include "game/shop/TabPacks.h"
#include "tests/game/shop/PurchaseFixture.h"
#include "tests/game/ui/FocusWalk.h"

using engine::PlayerPrefs::GetInt;
using engine::PlayerPrefs::SetInt;
using game::DialogIndex;
using game::IapCatalog;
using game::PopupIAP;
using game::TabPacks;
using Tab = game::PopupIapParams::TypePopup;

namespace {

// Plays the shop popup the way a player does, by pressing buttons under this path and answering
// the pending store request, then checks saved keys, balances and what is on screen. A test first
// writes the saved keys and remote values it needs and only then opens the shop. A purchase runs
// from the button press to a store request, then to the answer, a saved record and a grant dialog.
// Gems from gem packs are checked right after the answer, the contents of other packs once their
// dialog has run for a moment. Two tests also relaunch from a copy of the save taken mid-purchase,
// to show that nothing is lost or given twice.
constexpr const char* kRoot = "DialogManager/PopupIAP/";

class ShopPacks : public purchase_test::Purchases {
public:
    void SetUp() override {
        Purchases::SetUp();
        auto& analytics = game::AnalyticsManager::instance();
        analytics.IsInit = true;
        // The remote values this shop reads; the rest keep their built-in defaults.
        analytics.remote.service = [this](const std::string& key) -> std::optional<game::RemoteConfig::Value> {
            // The callback holds the fixture and reads its members at each lookup, so a test can
            // change testIap or saleX2 between two openings. A key not named here returns nullopt.
            if (key == "test_iap") return testIap;
            if (key == "sale_x2") return saleX2;
            return std::nullopt;
        };
    }
    // With 1 every chapter not yet bought is on offer, whatever the map progress. Tests that
    // expect chapters such as 9 without moving the map rely on this default.
    long testIap = 1;
    // 0 shows the normal art on the gems tab, 1 the sale art with its timer. It is separate from
    // the saved packgemx2 keys, which double single packs.
    long saleX2 = 0;

    // Two frames pass before the instance is looked up, so tests read the shop after its first
    // updates. The tab is chosen only through the params given to Show.
    PopupIAP& Open(Tab tab) {
        dialogs().Show(DialogIndex::PopupIAP, std::make_shared<game::PopupIapParams>(tab));
        Frames(2);
        auto* shop = dynamic_cast<PopupIAP*>(dialogs().Instance(DialogIndex::PopupIAP));
        EXPECT_NE(shop, nullptr);
        EXPECT_TRUE(shop != nullptr && shop->isShow);
        return *shop;
    }
    // A failed ASSERT inside a helper ends only the helper: the test records the failure and goes
    // on with its next line. The same holds for BuyAt.
    void CloseShop() {
        ASSERT_TRUE(Click(std::string(kRoot) + "BtnBack"));
        Frames(2);
    }
    TabPacks& Packs(PopupIAP& shop) {
        EXPECT_NE(shop.tabPacks, nullptr);
        return *shop.tabPacks;
    }
    // A part counts as shown only if it and all its parents are active. A path that does not exist
    // also gives false, so after renaming a part in the layout check the EXPECT_FALSE uses too.
    bool Shown(const std::string& part) {
        const engine::GameObject* o = world().Find(std::string(kRoot) + part);
        return o != nullptr && o->activeInHierarchy();
    }
    // The chapter packs the carousel shows: exactly one, or none (-1).
    int ShownChapterPack() {
        int shown = -1;
        for (int i = 0; i < IapCatalog::kChapterPacks; ++i)
            if (Shown("Content/Packs/Pack" + std::to_string(i))) {
                EXPECT_EQ(shown, -1) << "two chapter packs at once";
                shown = i;
            }
        return shown;
    }
    // Returns as soon as the store has confirmed. The purchase record can be checked at once, but
    // for packs that credit through their dialog the caller must let time pass before reading
    // balances.
    void BuyAt(const std::string& part, const std::string& sku) {
        ASSERT_TRUE(Click(std::string(kRoot) + part)) << part;
        ASSERT_TRUE(store().Current().has_value()) << "the store asks for " << sku;
        EXPECT_EQ(store().Current()->product.sku, sku);
        Confirm();
    }
    // The two kinds of grant close differently: BuyMarevDialog through its OnOK handler, any other
    // top dialog through its BtnCollect button. The wait comes first so that the dialog has played
    // for a while before it is closed.
    void CloseGrant() {
        Seconds(2.5f);
        if (Top() == DialogIndex::BuyMarevDialog)
            dynamic_cast<game::BuyMarevDialog*>(dialogs().Instance(DialogIndex::BuyMarevDialog))->OnOK();
        else CloseTop("BtnCollect");
        Frames(2);
    }
    // Writes only the ownership keys, with no store request and no purchase counted, so
    // totalIapPurchased still starts from 0 afterwards. Call it before Open. It never clears a key
    // set earlier.
    static void BuyChapters(std::initializer_list<int> chapters) {
        for (int c : chapters) SetInt("buy_pack_chap" + std::to_string(c), 1);
    }
};

// ---------------------------------------------------------------- the chapter carousel

TEST_F(ShopPacks, TheCarouselOffersTheChaptersNotYetBoughtThatTheSwitchOrTheMapAllow) {
    // offered lists, in rising order, what is left after removing the bought chapters: from all
    // ten with the switch on, or from 0 up to and including mapCurrent with it off. For example
    // mapCurrent 3 with 0 and 2 bought leaves 1 and 3.
    struct Case {
        const char* name;
        long testIap;
        int mapCurrent;
        std::vector<int> bought;
        std::vector<int> offered;
    };
    const Case cases[] = {
        {"the test switch offers every chapter", 1, 0, {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"without it, the chapters reached", 0, 1, {}, {0, 1}},
        {"reached but bought", 0, 3, {0, 2}, {1, 3}},
        {"the switch and bought ones", 1, 0, {1, 4, 9}, {0, 2, 3, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Saved keys outlive a case, so all ten are cleared first. Otherwise chapters 0 and 2,
        // bought in the third case, would be missing from the fourth.
        for (int i = 0; i < IapCatalog::kChapterPacks; ++i) SetInt("buy_pack_chap" + std::to_string(i), 0);
        for (int i : c.bought) SetInt("buy_pack_chap" + std::to_string(i), 1);
        testIap = c.testIap;
        data().SetMapCurrent(c.mapCurrent);
        PopupIAP& shop = Open(Tab::PACKS);
        TabPacks& packs = Packs(shop);
        EXPECT_EQ(packs.ListIDPackChapterAvailable, c.offered);
        // The carousel starts on the lowest chapter offered, not on the one the player has
        // reached: the third case has reached 3 but starts on 1.
        EXPECT_EQ(packs.chapter_current, c.offered.front());
        EXPECT_EQ(ShownChapterPack(), c.offered.front());
        EXPECT_FALSE(Shown("Content/Packs/BtnLeft")) << "the first pack has none before it";
        EXPECT_EQ(Shown("Content/Packs/BtnRight"), c.offered.size() > 1);
        const std::string first = std::to_string(c.offered.front());
        EXPECT_EQ(engine::FindPart<engine::Text>(shop.gameObject(), "Content/Packs/Pack" + first + "/Price")->text,
                  IapCatalog::PriceText(IapCatalog::ChapterSku(c.offered.front()), "?"));
        // Titles count from 1 while parts count from 0, so Pack2 reads chapter 3. The title is
        // there even when Pack2 is hidden or already bought, as in the third case.
        EXPECT_EQ(engine::FindPart<engine::Text>(shop.gameObject(), "Content/Packs/Pack2/Title")->text, "CHAPTER 3 PACK");
        CloseShop();
    }
}

TEST_F(ShopPacks, TheArrowsWalkTheOfferedChaptersOnly) {
    BuyChapters({1, 2, 5, 6, 7, 8});  // offered: 0, 3, 4, 9
    PopupIAP& shop = Open(Tab::PACKS);
    TabPacks& packs = Packs(shop);
    const std::string right = std::string(kRoot) + "Content/Packs/BtnRight";
    const std::string left = std::string(kRoot) + "Content/Packs/BtnLeft";
    // Each press moves one place in the offered list, not one chapter number: from 0 the first
    // press skips the bought 1 and 2 and lands on 3.
    for (int expected : {3, 4, 9}) {
        ASSERT_TRUE(Click(right));
        EXPECT_EQ(packs.chapter_current, expected);
        EXPECT_EQ(ShownChapterPack(), expected);
    }
    EXPECT_FALSE(Shown("Content/Packs/BtnRight")) << "the last offered pack";
    EXPECT_TRUE(Shown("Content/Packs/BtnLeft"));
    packs.OnNextPackChapter();  // past the end: no move
    EXPECT_EQ(packs.chapter_current, 9);
    for (int expected : {4, 3, 0}) {
        ASSERT_TRUE(Click(left));
        EXPECT_EQ(packs.chapter_current, expected);
    }
    EXPECT_FALSE(Shown("Content/Packs/BtnLeft"));
    // The left arrow is hidden by now, so the handler is called directly. It has to keep to the
    // start of the list by itself.
    packs.OnPrevPackChapter();
    EXPECT_EQ(packs.chapter_current, 0);
}

TEST_F(ShopPacks, EveryChapterBoughtLeavesNoPackAndNoArrow) {
    BuyChapters({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    // The capture must exist before the shop opens, because the line is logged while the tab
    // builds its list.
    engine::LogCapture log;
    PopupIAP& shop = Open(Tab::PACKS);
    EXPECT_TRUE(log.Contains("Het Pack"));
    // -1 stands for no chapter selected, since 0 is a real chapter.
    EXPECT_EQ(Packs(shop).chapter_current, -1);
    EXPECT_EQ(ShownChapterPack(), -1);
    EXPECT_FALSE(Shown("Content/Packs/BtnLeft"));
    EXPECT_FALSE(Shown("Content/Packs/BtnRight"));
    // A pack pressed anyway (its button hidden) asks the store for nothing.
    Packs(shop).OnBuyPackKey(3);
    EXPECT_FALSE(store().Current().has_value());
}

TEST_F(ShopPacks, AChapterPackBoughtHereIsCreditedAndGoneFromTheCarouselAndTheLevelMap) {
    BuyChapters({1, 2, 4, 5, 6, 7, 8, 9});  // offered: 0, 3
    PopupIAP& shop = Open(Tab::PACKS);
    TabPacks& packs = Packs(shop);
    // Moves to the last offered chapter, so that the purchase removes the entry at the end of the
    // list and the carousel has to step back to 0 instead of forward.
    ASSERT_TRUE(Click(std::string(kRoot) + "Content/Packs/BtnRight"));
    ASSERT_EQ(packs.chapter_current, 3);
    BuyAt("Content/Packs/Pack3", IapCatalog::ChapterSku(3));
    // The ownership key is already saved here, before the pack dialog has credited anything on
    // screen. That is what stops the pack from being sold again after a kill at this point.
    EXPECT_EQ(GetInt("buy_pack_chap3", 0), 1);
    EXPECT_EQ(packs.ListIDPackChapterAvailable, std::vector<int>{0});
    EXPECT_EQ(packs.chapter_current, 0) << "the last pack bought: back to the earlier one";
    EXPECT_EQ(ShownChapterPack(), 0);
    EXPECT_FALSE(Shown("Content/Packs/BtnLeft"));
    EXPECT_FALSE(Shown("Content/Packs/BtnRight"));
    ASSERT_EQ(Top(), DialogIndex::PopupBuyPacks) << "the pack dialog shows the contents";
    EXPECT_EQ(data().totalIapPurchased(), 1);
    const auto contents = game::BuyPackDialogParams::ChapterContents(3);
    // Killed before the pack dialog credits: the next launch has the pack once, and it is sold.
    {
        purchase_test::KilledAndRelaunched next(KillCopy("chapter-pack"));
        // While this scope lives, the saved keys and balances are read from the relaunched game.
        // The closing brace brings back the first game, which the checks after it need.
        engine::World::Scope scope(*next.world);
        EXPECT_EQ(GetInt("buy_pack_chap3", 0), 1);
        EXPECT_EQ(data().totalIapPurchased(), 1);
        EXPECT_EQ(data().epickey(), contents.epicKeys);
        EXPECT_EQ(data().diamond(), contents.gems);
    }
    Seconds(0.6f);
    // The amounts equal the pack's contents exactly, so the first game's dialog has credited them
    // once. The relaunched copy had no effect on these balances.
    EXPECT_EQ(data().epickey(), contents.epicKeys);
    EXPECT_EQ(data().GetStone(contents.stoneTier), contents.stones);
    EXPECT_EQ(data().diamond(), contents.gems);
    EXPECT_EQ(data().freeRevival(), contents.freeRevivals);
    CloseTop("BtnCollect");
    EXPECT_EQ(Top(), DialogIndex::PopupIAP);
    // The level map no longer offers it either: chapter 3's first level would have.
    EXPECT_EQ(game::SelectLevelView::TakeChapterPackOffer(0, 3), -1);
    EXPECT_EQ(game::SelectLevelView::TakeChapterPackOffer(0, 4), -1) << "bought before";
    // Clearing the bought key puts chapter 4 back on sale. The visit key is cleared as well, so
    // that nothing left by the call just made can decide the next answer.
    SetInt("buy_pack_chap4", 0);
    SetInt(std::string(game::SelectLevelView::kVisitKeyPrefix) + "0.4", 0);
    EXPECT_EQ(game::SelectLevelView::TakeChapterPackOffer(0, 4), 4) << "the map still offers one not bought";

    // Bought once, gone for good: reopened, the carousel has chapter 0 and the 4 given back above, not 3.
    CloseShop();
    PopupIAP& again = Open(Tab::PACKS);
    EXPECT_EQ(Packs(again).ListIDPackChapterAvailable, (std::vector<int>{0, 4}));
}

TEST_F(ShopPacks, AChapterPackBoughtFromTheLevelMapIsGoneFromTheCarousel) {
    auto offer = std::make_shared<game::PopupPackChap1Params>();
    // Chapter 2 is sold here through the level map's own dialog, without the shop ever being open.
    // Both places must therefore share the same record of what is bought.
    offer->chapter = 2;
    dialogs().Show(DialogIndex::PopupPackChap1, offer);
    Frames(2);
    ASSERT_TRUE(Click("DialogManager/PopupPackChap1/Content/BtnBuy"));
    Confirm();
    Seconds(0.6f);
    CloseTop("BtnCollect");
    PopupIAP& shop = Open(Tab::PACKS);
    const auto& offered = Packs(shop).ListIDPackChapterAvailable;
    EXPECT_EQ(std::count(offered.begin(), offered.end(), 2), 0);
    // The switch is on by default, so all ten chapters would be offered: ten less the one just
    // bought leaves nine.
    EXPECT_EQ(offered.size(), 9u);
}

TEST_F(ShopPacks, ACancelledChapterPackGrantsNothingAndStaysOnOffer) {
    PopupIAP& shop = Open(Tab::PACKS);
    ASSERT_TRUE(Click(std::string(kRoot) + "Content/Packs/Pack0"));
    Cancel();
    EXPECT_EQ(GetInt("buy_pack_chap0", 0), 0);
    EXPECT_EQ(Packs(shop).chapter_current, 0);
    // Still all ten, as nothing was bought and the switch is on. The list must change on a
    // confirmed purchase only, not on the press.
    EXPECT_EQ(Packs(shop).ListIDPackChapterAvailable.size(), 10u);
    EXPECT_EQ(Top(), DialogIndex::PopupIAP);
    EXPECT_EQ(data().epickey(), 0);
    EXPECT_EQ(data().totalIapPurchased(), 0);
}

// ---------------------------------------------------------------- one-time packs

TEST_F(ShopPacks, TheMoneyAndRemoveAdsPacksSellOnceAndAreCoveredOnceSold) {
    struct Case {
        const char* part;
        const char* sku;
        const char* key;
        int gems, coins;
    };
    const Case cases[] = {
        {"PackGem", IapCatalog::kMoneySku, "OnBuyPackGem", 1000, 50000},
        {"PackRemoveAds", IapCatalog::kRemoveAdsSku, "OnBuyPackRemoveAds", 1000, 0},
    };
    PopupIAP& shop = Open(Tab::PACKS);
    // These are running totals over both cases. Gems go from 0 to 1000 and then 2000, while coins
    // start from whatever the player holds and rise by 50000 with the first pack only.
    int gems = 0, coins = data().marev(), count = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        const std::string part = std::string("Content/Packs/") + c.part;
        EXPECT_FALSE(Shown(part + "/Block"));
        EXPECT_EQ(engine::FindPart<engine::Text>(shop.gameObject(), part + "/Price")->text,
                  IapCatalog::PriceText(c.sku, "?"));
        BuyAt(part, c.sku);
        EXPECT_EQ(GetInt(c.key, 0), 1);
        EXPECT_TRUE(Shown(part + "/Block")) << "sold out";
        // The counter rises once for each case, so the expected count is 1 after the first pack
        // and 2 after the second.
        EXPECT_EQ(data().totalIapPurchased(), ++count);
        Seconds(0.6f);
        gems += c.gems;
        coins += c.coins;
        EXPECT_EQ(data().diamond(), gems);
        EXPECT_EQ(data().marev(), coins);
        CloseTop("BtnCollect");
        // Pressed again: the store is not asked.
        const std::size_t asked = store().Requests().size();
        // With the tab active, an inactive tab cannot be the reason why the store is not asked.
        // The handler itself has to refuse the second sale.
        shop.tabPacks->gameObject().SetActive(true);
        // Turning one side into a std::string compares the text. Two plain char pointers would
        // compare addresses.
        c.part == std::string("PackGem") ? shop.tabPacks->OnBuyPackGem() : shop.tabPacks->OnBuyPackRemoveAds();
        EXPECT_EQ(store().Requests().size(), asked);
        EXPECT_FALSE(store().Current().has_value());
    }
    // Reopened, both stay covered.
    CloseShop();
    Open(Tab::PACKS);
    EXPECT_TRUE(Shown("Content/Packs/PackGem/Block"));
    EXPECT_TRUE(Shown("Content/Packs/PackRemoveAds/Block"));
}

// ---------------------------------------------------------------- gem packs

TEST_F(ShopPacks, ADoubledGemPackGivesTheDoubleOnceThenTheNormalAmount) {
    // 1 under this key means the pack's doubled offer is still open, and the purchase sets it to
    // 0.
    SetInt("packgemx2" + std::to_string(1), 1);
    PopupIAP& shop = Open(Tab::GEMS);
    EXPECT_EQ(engine::FindPart<engine::Image>(shop.gameObject(), "Content/Gems/Pack1")->look, shop.sprite_bg_hightlight);
    EXPECT_EQ(engine::FindPart<engine::Text>(shop.gameObject(), "Content/Gems/Pack1/Bonus")->text,
              "+" + std::to_string(shop.ValueBonus_X2[1]));
    EXPECT_EQ(engine::FindPart<engine::Text>(shop.gameObject(), "Content/Gems/Pack1/Price")->text,
              IapCatalog::PriceText(IapCatalog::GemSku(1), "?"));

    BuyAt("Content/Gems/Pack1", IapCatalog::GemSku(1));
    // Checked with no time passed since the answer: gem packs credit on confirmation, and the
    // dialog only shows what was given.
    EXPECT_EQ(data().diamond(), shop.value_gemX2[1]);
    // The fallback is 1, so a missing key would fail here. The check passes only if 0 was really
    // written.
    EXPECT_EQ(GetInt("packgemx2" + std::to_string(1), 1), 0);
    EXPECT_EQ(data().totalIapPurchased(), 1);
    EXPECT_EQ(engine::PlayerPrefs::Store().DirtyCount(), 0u) << "the gems, the offer's end and the count in one save";
    auto* grant = dynamic_cast<game::BuyMarevDialog*>(dialogs().Instance(DialogIndex::BuyMarevDialog));
    ASSERT_EQ(Top(), DialogIndex::BuyMarevDialog);
    EXPECT_EQ(grant->typeItem, game::BuyMarevDialog::TypeItem::GEM);
    EXPECT_EQ(grant->value, shop.value_gemX2[1]);
    EXPECT_FALSE(grant->VideoOffered()) << "a bought pack offers no bonus video";

    // Killed while the grant shows: the next launch has the gems, once, and no doubled offer.
    const int doubledGems = shop.value_gemX2[1];
    {
        purchase_test::KilledAndRelaunched next(KillCopy("gem-pack"));
        engine::World::Scope scope(*next.world);
        EXPECT_EQ(data().diamond(), doubledGems);
        EXPECT_EQ(data().totalIapPurchased(), 1);
        EXPECT_EQ(GetInt("packgemx2" + std::to_string(1), 1), 0);
    }

    CloseGrant();
    ASSERT_EQ(Top(), DialogIndex::PopupIAP);
    // The same popup is read without reopening it, so the purchase must refresh the background and
    // the bonus text in place.
    EXPECT_EQ(engine::FindPart<engine::Image>(shop.gameObject(), "Content/Gems/Pack1")->look, shop.sprite_bg_normal);
    EXPECT_EQ(engine::FindPart<engine::Text>(shop.gameObject(), "Content/Gems/Pack1/Bonus")->text,
              "+" + std::to_string(shop.ValueBonus_Default[1]));
    BuyAt("Content/Gems/Pack1", IapCatalog::GemSku(1));
    EXPECT_EQ(data().diamond(), shop.value_gemX2[1] + shop.value_gem[1]) << "bought again: the normal amount";
    EXPECT_EQ(data().totalIapPurchased(), 2);
}

TEST_F(ShopPacks, ACancelledGemPackKeepsItsDoubledOffer) {
    SetInt("packgemx2" + std::to_string(0), 1);
    Open(Tab::GEMS);
    ASSERT_TRUE(Click(std::string(kRoot) + "Content/Gems/Pack0"));
    Cancel();
    // Here the fallback is 0, so the check passes only if the key is still stored as 1.
    EXPECT_EQ(GetInt("packgemx2" + std::to_string(0), 0), 1);
    EXPECT_EQ(data().diamond(), 0);
    EXPECT_TRUE(Shown("Content/Gems/Pack0/SaleX2"));
}

// The store's answer may come after the shop has gone: what was paid for is still given.
TEST_F(ShopPacks, AnOfferConfirmedAfterTheShopClosedIsStillGiven) {
    // grant is the dialog that must come up although the shop is gone. The cases share one player,
    // and their order matters for the purchase count below.
    struct Case {
        const char* name;
        Tab tab;
        const char* part;
        std::string sku;
        DialogIndex grant;
    };
    const Case cases[] = {
        {"a gem pack", Tab::GEMS, "Content/Gems/Pack2", IapCatalog::GemSku(2), DialogIndex::BuyMarevDialog},
        {"a chapter pack", Tab::PACKS, "Content/Packs/Pack0", IapCatalog::ChapterSku(0), DialogIndex::PopupBuyPacks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PopupIAP& shop = Open(c.tab);
        // The second case starts with the gems of the first, so the check further down asks for
        // more than this amount and not for a fixed total.
        const int gems = data().diamond();
        ASSERT_TRUE(Click(std::string(kRoot) + c.part));
        ASSERT_TRUE(store().Current().has_value());
        // Hidden while the store request is still open, so the answer arrives with no shop on
        // screen to receive it.
        dialogs().Hide(shop);
        Frames(2);
        // The fixture's own Shown takes a path and hides the base class one, which takes a dialog
        // index, so the base has to be named.
        ASSERT_FALSE(Purchases::Shown(DialogIndex::PopupIAP));
        Confirm();
        EXPECT_EQ(Top(), c.grant);
        Seconds(0.6f);
        EXPECT_GT(data().diamond(), gems);
        // The purchases add up over the loop: 1 after the gem pack, 2 after the chapter pack. A
        // new or moved case needs this line changed.
        EXPECT_EQ(data().totalIapPurchased(), c.tab == Tab::GEMS ? 1 : 2);
        CloseGrant();
    }
    EXPECT_EQ(GetInt("buy_pack_chap0", 0), 1);
}

TEST_F(ShopPacks, TheGemsTabShowsEachPacksBonusAndSaleTextAndTheSaleArt) {
    // Set once for both passes. Nothing is bought in this test, so pack 3 stays doubled with the
    // sale off and on.
    SetInt("packgemx2" + std::to_string(3), 1);
    for (long sale : {0L, 1L}) {
        SCOPED_TRACE(sale);
        // Must be set before the shop opens, as the art is expected to match it right after
        // opening.
        saleX2 = sale;
        PopupIAP& shop = Open(Tab::GEMS);
        for (int i = 0; i < PopupIAP::kGemPacks; ++i) {
            SCOPED_TRACE(i);
            const auto at = static_cast<std::size_t>(i);
            const bool doubled = i == 3;
            const int bonus = doubled ? shop.ValueBonus_X2[at] : shop.ValueBonus_Default[at];
            const std::string pack = "Content/Gems/Pack" + std::to_string(i);
            // A bonus of zero or less hides the label altogether, so the text is checked only when
            // there is something to show.
            EXPECT_EQ(Shown(pack + "/Bonus"), bonus > 0);
            if (bonus > 0) {
                EXPECT_EQ(engine::FindPart<engine::Text>(shop.gameObject(), pack + "/Bonus")->text, "+" + std::to_string(bonus));
            }
            EXPECT_EQ(engine::FindPart<engine::Text>(shop.gameObject(), pack + "/Sale")->text,
                      doubled ? shop.strSaleX2[at] : shop.strSaleDefault[at]);
        }
        EXPECT_FALSE(Shown("Content/Gems/Pack0/SaleX2")) << "pack 0 is not doubled";
        // Exactly one of the two pictures shows, and it follows the remote sale value alone: pack
        // 3 is doubled in both passes, yet the first still shows the normal art.
        EXPECT_EQ(Shown("Content/Gems/Art"), sale == 0);
        EXPECT_EQ(Shown("Content/Gems/ArtX2"), sale == 1);
        Frames(1);
        if (sale == 1) {
            EXPECT_EQ(shop.txtTimerX2->text, game::CurrentUser::main()->_OnedaySchedule.GetTimerMinutesAndHourAndSecond());
        }
        CloseShop();
    }
}

// The amounts a pack's button reads (its base and "+bonus") add up to what it gives.
TEST_F(ShopPacks, EachGemPacksLabelsAddUpToWhatItGives) {
    PopupIAP& shop = Open(Tab::GEMS);
    for (int i = 0; i < PopupIAP::kGemPacks; ++i) {
        SCOPED_TRACE(i);
        const auto at = static_cast<std::size_t>(i);
        const int base = std::stoi(engine::FindPart<engine::Text>(shop.gameObject(), "Content/Gems/Pack" + std::to_string(i) + "/Amount")->text);
        // A bonus of zero or less has no label, so it counts as 0 here and the base alone must
        // equal the amount given.
        EXPECT_EQ(base + std::max(0, shop.ValueBonus_Default[at]), shop.value_gem[at]);
        EXPECT_EQ(base + std::max(0, shop.ValueBonus_X2[at]), shop.value_gemX2[at]);
        // The doubled offer only has to give more than the normal one. The test does not ask for
        // exactly twice as much.
        EXPECT_GT(shop.value_gemX2[at], shop.value_gem[at]);
        EXPECT_NE(IapCatalog::Find(IapCatalog::GemSku(i)), nullptr);
    }
    for (int c = 0; c < IapCatalog::kChapterPacks; ++c) EXPECT_NE(IapCatalog::Find(IapCatalog::ChapterSku(c)), nullptr);
}

TEST_F(ShopPacks, TheKeysReachEveryButtonOfThePacksAndGemsTabs) {
    BuyChapters({0, 2, 3, 4, 5, 6, 7, 8});  // offered: 1, 9: both arrows can show
    Open(Tab::PACKS);
    ASSERT_TRUE(Click(std::string(kRoot) + "Content/Packs/BtnRight"));  // on 9: the left arrow shows
    // The walk collects the full paths of the parts that the focus keys reach. BtnRight is left
    // out of the list below because it is hidden on the last offered pack.
    std::set<std::string> reached = focus_test::Walk(world(), 40);
    for (const char* part : {"BtnBack", "Content/Tabs/Tab1", "Content/Packs/BtnLeft", "Content/Packs/Pack9",
                             "Content/Packs/PackGem", "Content/Packs/PackRemoveAds"})
        EXPECT_EQ(reached.count(std::string(kRoot) + part), 1u) << part;
    CloseShop();
    Open(Tab::GEMS);
    reached = focus_test::Walk(world(), 40);
    for (const char* part : {"Content/Gems/Pack0", "Content/Gems/Pack1", "Content/Gems/Pack2", "Content/Gems/Pack3",
                             "Content/Gems/Pack4", "Content/Gems/BtnFreeVideo", "Content/Tabs/Tab0"})
        EXPECT_EQ(reached.count(std::string(kRoot) + part), 1u) << part;
}

}  // namespace
