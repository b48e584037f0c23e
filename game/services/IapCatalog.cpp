/*
 * Builds a fixed table of offers once and answers lookups against it. Build makes each identifier
 * with the same Sku helpers that callers use, so a table entry and a later Find agree on the
 * spelling. A pack offer and its crossed-out price are separate entries, told apart by the ".full"
 * ending. An unknown identifier gives null from Find and the caller's fallback from PriceText.
 */
#include "game/services/IapCatalog.h"

#include <cstdio>

namespace game {
namespace {

// Two decimals are printed even for whole amounts, so 5 gives "$5.00". snprintf cuts the text at
// the buffer size instead of writing past it.
std::string Dollars(double price) {
    char text[32];
    std::snprintf(text, sizeof text, "$%.2f", price);
    return text;
}

// The label and the revenue come from the same number, so the price shown and the amount reported
// cannot drift apart.
IapOffer Usd(std::string sku, std::string title, double price) {
    return IapOffer{std::move(sku), std::move(title), Dollars(price), "USD", price};
}

std::vector<IapOffer> Build() {
    std::vector<IapOffer> offers;
    // Combo packs: the offer price, then the full price shown crossed out.
    constexpr double kCombo[IapCatalog::kComboPacks][2] = {
        {2.99, 5.99}, {1.99, 3.99}, {4.99, 9.99},   {3.99, 7.99},   {9.99, 19.99}, {0.99, 4.99},
        {14.99, 29.99}, {7.99, 15.99}, {19.99, 39.99}, {11.99, 23.99}, {24.99, 49.99},
    };
    // Identifiers count from 0 and titles from 1: index 0 is "brawl.combo.0" with the title "Combo
    // pack 1". Index 5 carries its own title, so no "Combo pack 6" exists.
    for (int i = 0; i < IapCatalog::kComboPacks; ++i) {
        const std::string name = i == 5 ? "Starter pack" : "Combo pack " + std::to_string(i + 1);
        offers.push_back(Usd(IapCatalog::ComboSku(i), name, kCombo[i][0]));
        offers.push_back(Usd(IapCatalog::ComboFullSku(i), name + " (full price)", kCombo[i][1]));
    }
    constexpr double kChapter[IapCatalog::kChapterPacks][2] = {
        {1.99, 3.99},   {3.99, 7.99},   {4.99, 9.99},   {9.99, 19.99},  {19.99, 39.99},
        {19.99, 39.99}, {24.99, 49.99}, {24.99, 49.99}, {24.99, 49.99}, {24.99, 49.99},
    };
    for (int c = 0; c < IapCatalog::kChapterPacks; ++c) {
        const std::string name = "Chapter " + std::to_string(c + 1) + " pack";
        offers.push_back(Usd(IapCatalog::ChapterSku(c), name, kChapter[c][0]));
        offers.push_back(Usd(IapCatalog::ChapterFullSku(c), name + " (full price)", kChapter[c][1]));
    }
    constexpr double kGems[IapCatalog::kGemPacks] = {0.99, 4.99, 9.99, 19.99, 49.99};
    for (int i = 0; i < IapCatalog::kGemPacks; ++i)
        offers.push_back(Usd(IapCatalog::GemSku(i), "Gem pack " + std::to_string(i + 1), kGems[i]));
    offers.push_back(Usd(IapCatalog::kMoneySku, "Money pack", 4.99));
    offers.push_back(Usd(IapCatalog::kMoneyFullSku, "Money pack (full price)", 9.99));
    offers.push_back(Usd(IapCatalog::kRemoveAdsSku, "Remove ads pack", 2.99));
    offers.push_back(Usd(IapCatalog::kHeroSaleSku, "Hero sale", 6.99));
    offers.push_back(Usd(IapCatalog::kHeroSaleFullSku, "Hero sale (full price)", 13.99));
    offers.push_back(Usd(IapCatalog::kTicketSpinSku, "5 spin tickets", 0.99));
    return offers;
}

}  // namespace

const std::vector<IapOffer>& IapCatalog::Offers() {
    // Built at the first call and constant afterwards, so the pointers Find returns into it stay
    // valid while the game runs.
    static const std::vector<IapOffer> offers = Build();
    return offers;
}

const IapOffer* IapCatalog::Find(const std::string& sku) {
    for (const IapOffer& o : Offers())
        if (o.sku == sku) return &o;
    return nullptr;
}

std::string IapCatalog::PriceText(const std::string& sku, const std::string& fallback) {
    const IapOffer* o = Find(sku);
    return o != nullptr ? o->price : fallback;
}

// The pack number is not range-checked: 11 gives "brawl.combo.11", which the table does not hold,
// so Find returns null for it.
std::string IapCatalog::ComboSku(int pack) { return "brawl.combo." + std::to_string(pack); }
std::string IapCatalog::ComboFullSku(int pack) { return ComboSku(pack) + ".full"; }
std::string IapCatalog::ChapterSku(int chapter) { return "brawl.pack.chapter." + std::to_string(chapter); }
std::string IapCatalog::ChapterFullSku(int chapter) { return ChapterSku(chapter) + ".full"; }
std::string IapCatalog::GemSku(int pack) { return "brawl.gems." + std::to_string(pack); }

}  // namespace game
