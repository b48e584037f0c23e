/*
 * Drives the chapter-pack carousel and the two one-time packs. OnEnable rebuilds the list of
 * chapters on sale, selects the first and refreshes prices, titles and covers. Each buy button
 * hands IAPManager a grant, which records the sale in PlayerPrefs, updates the tab if it still
 * exists and returns the result of showing the pack. Those stored keys, not the widgets, decide
 * what counts as sold. The list must stay ascending, because paging uses binary search.
 */
#include "game/shop/TabPacks.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/serial/Format.h"
#include "engine/text/UnicodeCase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/core/Localize.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/IAPManager.h"
#include "game/services/IapCatalog.h"
#include "game/shop/BuyPackDialog.h"
#include "game/ui/PartActive.h"

namespace game {
namespace {

using engine::PlayerPrefs::GetInt;
using engine::PlayerPrefs::SetInt;

// A key never written reads 0, so an unknown chapter counts as not bought; any other value counts
// as bought.
bool ChapterBought(int chapter) { return GetInt(TabPacks::kChapterBoughtPrefix + std::to_string(chapter), 0) != 0; }

void SetText(engine::Text* label, const std::string& text) {
    if (label != nullptr) label->text = text;
}

// A one-time pack: its key marked, then its contents kept and shown, all in
// the purchase's one save. The tab, when still there, covers the pack.
IAPManager::Grant OneTimeGrant(TabPacks& tab, const char* boughtKey, void (BuyPackDialogParams::*contents)(const std::string&)) {
    // The grant may outlive the tab, so it holds a Ref. `boughtKey` is kept as a bare pointer and
    // must therefore point to storage that lasts, as the class's constants do.
    return [self = engine::Ref<TabPacks>(&tab), boughtKey, contents] {
        // Marked before OnSetBlock, which reads this same key to decide on the cover.
        SetInt(boughtKey, 1);
        if (self) self->OnSetBlock();
        auto pack = std::make_shared<BuyPackDialogParams>();
        ((*pack).*contents)(TabPacks::kLocation);
        return BuyPackDialog::ShowBought(pack);
    };
}

}  // namespace

// The vectors are sized with nulls first, so index i means chapter i even when the layout lacks a
// part; later code must allow for null entries.
void TabPacks::Awake() {
    btnPackKey.assign(IapCatalog::kChapterPacks, nullptr);
    txtCostPackKey.assign(IapCatalog::kChapterPacks, nullptr);
    txtTileChappter.assign(IapCatalog::kChapterPacks, nullptr);
    for (int i = 0; i < IapCatalog::kChapterPacks; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const std::string pack = "Pack" + std::to_string(i);
        engine::Bind(*this, txtCostPackKey[at], pack + "/Price");
        engine::Bind(*this, txtTileChappter[at], pack + "/Title");
        engine::Text* contents = nullptr;
        if (engine::Bind(*this, contents, pack + "/Contents")) contents->text = BuyPackDialogParams::ChapterContentsText(i);
        // The chapter is captured by value, so each button keeps its own number after the loop
        // ends.
        if (engine::Bind(*this, btnPackKey[at], pack)) btnPackKey[at]->onClick.AddListener([this, i] { OnBuyPackKey(i); });
    }
    engine::Bind(*this, btnLeft, "BtnLeft");
    engine::Bind(*this, btnRight, "BtnRight");
    if (btnLeft != nullptr) btnLeft->onClick.AddListener([this] { OnPrevPackChapter(); });
    if (btnRight != nullptr) btnRight->onClick.AddListener([this] { OnNextPackChapter(); });
    engine::Bind(*this, btnPackGem, "PackGem");
    engine::Bind(*this, txtCostPackGem, "PackGem/Price");
    engine::Bind(*this, imgBlockPackGem, "PackGem/Block");
    engine::Bind(*this, btnPackRemoveAds, "PackRemoveAds");
    engine::Bind(*this, txtCostPackRemoveAds, "PackRemoveAds/Price");
    engine::Bind(*this, imgBlockPackRemoveAds, "PackRemoveAds/Block");
    if (btnPackGem != nullptr) btnPackGem->onClick.AddListener([this] { OnBuyPackGem(); });
    if (btnPackRemoveAds != nullptr) btnPackRemoveAds->onClick.AddListener([this] { OnBuyPackRemoveAds(); });
}

void TabPacks::OnEnable() {
    // A tab laid out with no player data (a layout check) shows its template as it stands.
    if (!DataManager::Exists() || !DataManager::I().IsInitialised()) return;
    // The test switch is a remote value: the list waits for the remote values to be readable.
    if (AnalyticsManager::instance().IsInit) OnInitChapterPack();
    else engine::LogInfo("[TabPacks] remote values not readable yet: the chapter packs keep their last list");
    // Returns to the first chapter on sale at each enabling, even if the player had paged further
    // before. With an empty list it sets -1, which OnGotoChapter ignores.
    OnGetChapterCurrent();
    OnGotoChapter(chapter_current);
    SetText(txtCostPackGem, IapCatalog::PriceText(IapCatalog::kMoneySku, ""));
    SetText(txtCostPackRemoveAds, IapCatalog::PriceText(IapCatalog::kRemoveAdsSku, ""));
    OnSetBlock();
    // Chapters count from 0 in code and from 1 on screen: index 0 is titled with 1.
    for (std::size_t i = 0; i < txtTileChappter.size(); ++i)
        SetText(txtTileChappter[i], engine::ToUpper(engine::Format(game::Localize("Pack.Chapter"), static_cast<int>(i) + 1)));
}

// Prices are set for every chapter, but only unbought, reached ones are listed. With MapCurrent at
// 2 and chapter 1 bought, the list is 0, 2; chapter 3 joins only under the test switch. Walking
// upwards is what keeps the list sorted.
void TabPacks::OnInitChapterPack() {
    ListIDPackChapterAvailable.clear();
    const bool everyChapter = AnalyticsManager::instance().remote.isTest_IAP();
    const int reached = DataManager::I().MapCurrent();
    for (std::size_t i = 0; i < txtCostPackKey.size(); ++i) {
        const int chapter = static_cast<int>(i);
        SetText(txtCostPackKey[i], IapCatalog::PriceText(IapCatalog::ChapterSku(chapter), ""));
        if (!ChapterBought(chapter) && (reached >= chapter || everyChapter)) ListIDPackChapterAvailable.push_back(chapter);
    }
}

void TabPacks::ShowNoChapterPack() {
    engine::LogInfo("Het Pack");
    // -1 marks that nothing is selected, and DumpState reports it as such.
    chapter_current = -1;
    for (engine::Button* pack : btnPackKey) SetActive(pack, false);
    SetActive(btnLeft, false);
    SetActive(btnRight, false);
}

void TabPacks::OnGetChapterCurrent() {
    if (ListIDPackChapterAvailable.empty()) {
        ShowNoChapterPack();
        return;
    }
    chapter_current = ListIDPackChapterAvailable.front();
}

// The pack shown follows `chapter`, the arrows follow chapter_current, so callers set
// chapter_current first and pass the same value. With 0, 2, 5 on sale, chapter 0 shows only the
// right arrow, 2 shows both and 5 only the left.
void TabPacks::OnGotoChapter(int chapter) {
    if (chapter < 0 || ListIDPackChapterAvailable.empty()) return;
    for (std::size_t i = 0; i < btnPackKey.size(); ++i) SetActive(btnPackKey[i], static_cast<int>(i) == chapter);
    SetActive(btnLeft, ListIDPackChapterAvailable.front() < chapter_current);
    SetActive(btnRight, chapter_current < ListIDPackChapterAvailable.back());
}

void TabPacks::OnNextPackChapter() {
    // Finds the first chapter above the current one, which need not be in the list any more: after
    // 2 is sold from 0, 2, 5, it still lands on 5. At the last chapter nothing moves.
    const auto next = std::upper_bound(ListIDPackChapterAvailable.begin(), ListIDPackChapterAvailable.end(), chapter_current);
    if (next != ListIDPackChapterAvailable.end()) chapter_current = *next;
    OnGotoChapter(chapter_current);
}

void TabPacks::OnPrevPackChapter() {
    // Finds the first chapter not below the current one, so the entry before it is the nearest
    // lower. If 5 was just removed from 0, 2, 5, the search gives the end and the step back gives
    // 2.
    const auto at = std::lower_bound(ListIDPackChapterAvailable.begin(), ListIDPackChapterAvailable.end(), chapter_current);
    if (at != ListIDPackChapterAvailable.begin()) chapter_current = *std::prev(at);
    OnGotoChapter(chapter_current);
}

bool TabPacks::ArrowShown(const engine::Button* arrow) const {
    return arrow != nullptr && arrow->gameObject().activeSelf();
}

void TabPacks::OnSetBlock() {
    // A cover shows only for a stored value of exactly 1, the value OneTimeGrant writes and the
    // buy handlers test.
    SetActive(imgBlockPackGem, GetInt(kPackGemKey, 0) == 1);
    SetActive(imgBlockPackRemoveAds, GetInt(kPackRemoveAdsKey, 0) == 1);
}

void TabPacks::OnBuyPackKey(int chapter) {
    AudioManager::I().PlaySound(MenuSoundIndex::CHOOSE);
    // Only a pack the carousel offers: not one already bought (here or on the level map).
    if (ChapterBought(chapter) ||
        std::find(ListIDPackChapterAvailable.begin(), ListIDPackChapterAvailable.end(), chapter) ==
            ListIDPackChapterAvailable.end())
        return;
    // Everything inside runs when the purchase is granted, perhaps after the tab is gone, hence
    // the Ref and the captured chapter number.
    IAPManager::I().TakeOffer(IapCatalog::ChapterSku(chapter), [self = engine::Ref<TabPacks>(this), chapter] {
        // Stored outside the `self` test, so the sale is recorded even without a tab; the next
        // OnInitChapterPack then leaves the chapter out.
        SetInt(kChapterBoughtPrefix + std::to_string(chapter), 1);
        if (self) {
            std::erase(self->ListIDPackChapterAvailable, chapter);
            // The arrows still show the state from before the erase, so they tell which neighbours
            // remain. Buying 2 from 0, 2, 5 moves to 5; buying 5 moves back to 2; buying the only
            // pack left clears the carousel.
            if (self->ArrowShown(self->btnRight)) self->OnNextPackChapter();
            else if (self->ArrowShown(self->btnLeft)) self->OnPrevPackChapter();
            else self->ShowNoChapterPack();
        }
        auto pack = std::make_shared<BuyPackDialogParams>();
        pack->OnGetPackKey(kLocation, chapter);
        // The result goes back to IAPManager as the grant's outcome, so the pack is built and
        // shown even when the tab is gone.
        return BuyPackDialog::ShowBought(pack);
    });
}

void TabPacks::OnBuyPackGem() {
    AudioManager::I().PlaySound(MenuSoundIndex::CHOOSE);
    // Tested on the stored key rather than the cover, so a layout without the cover still cannot
    // start a second purchase.
    if (GetInt(kPackGemKey, 0) == 1) return;
    IAPManager::I().TakeOffer(IapCatalog::kMoneySku, OneTimeGrant(*this, kPackGemKey, &BuyPackDialogParams::OnGetPackGem));
}

void TabPacks::OnBuyPackRemoveAds() {
    // The same stored-key test as for the gem pack; a sold pack ends here before any offer is
    // taken.
    if (GetInt(kPackRemoveAdsKey, 0) == 1) return;
    AudioManager::I().PlaySound(MenuSoundIndex::CHOOSE);
    IAPManager::I().TakeOffer(IapCatalog::kRemoveAdsSku,
                              OneTimeGrant(*this, kPackRemoveAdsKey, &BuyPackDialogParams::OnGetPackRemoveAds));
}

nlohmann::ordered_json TabPacks::DumpState() const {
    nlohmann::ordered_json chapters = nlohmann::ordered_json::array();
    for (int chapter : ListIDPackChapterAvailable) chapters.push_back(chapter);
    nlohmann::ordered_json j;
    j["chapters"] = std::move(chapters);
    j["current"] = chapter_current;
    // The sold flags come from the stored keys, so they are right even if the covers were never
    // refreshed.
    j["packGemSold"] = GetInt(kPackGemKey, 0) == 1;
    j["removeAdsSold"] = GetInt(kPackRemoveAdsKey, 0) == 1;
    return j;
}

}  // namespace game
