#pragma once
// The real-money offers the game sells: each offer identifier with the name
// the store shows, its price text, currency code and price. Offers that are
// only shown as a crossed-out full price are listed too, so every price label
// reads from one table.
#include <string>
#include <vector>

namespace game {

struct IapOffer {
    std::string sku;
    std::string title;
    std::string price;  // "$4.99"
    std::string currency;
    double revenue = 0;
};

class IapCatalog {
public:
    [[nodiscard]] static const std::vector<IapOffer>& Offers();
    // Null for an identifier the catalogue does not sell.
    [[nodiscard]] static const IapOffer* Find(const std::string& sku);
    // The offer's price text; `fallback` for an identifier not in the catalogue.
    [[nodiscard]] static std::string PriceText(const std::string& sku, const std::string& fallback);

    // The identifiers the offers use.
    [[nodiscard]] static std::string ComboSku(int pack);      // the pack's own offer
    [[nodiscard]] static std::string ComboFullSku(int pack);  // its crossed-out full price
    [[nodiscard]] static std::string ChapterSku(int chapter);
    [[nodiscard]] static std::string ChapterFullSku(int chapter);
    [[nodiscard]] static std::string GemSku(int pack);  // the shop's gem packs 0 to 4
    static constexpr const char* kMoneySku = "brawl.pack.money";
    static constexpr const char* kMoneyFullSku = "brawl.pack.money.full";
    static constexpr const char* kRemoveAdsSku = "brawl.pack.removeads";
    static constexpr const char* kHeroSaleSku = "brawl.sale.hero3";
    static constexpr const char* kHeroSaleFullSku = "brawl.sale.hero3.full";
    static constexpr const char* kTicketSpinSku = "brawl.ticket.spin5";  // five wheel spin tickets
    static constexpr int kComboPacks = 11;
    static constexpr int kChapterPacks = 10;
    static constexpr int kGemPacks = 5;
};

}  // namespace game
