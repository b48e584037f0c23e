/*
 * Runs one carousel panel: the labels are filled each time the panel is shown, and a press on its
 * button goes to the owning PopupCombo, not to the store. The contents label is built by filling a
 * BuyPackDialogParams from the panel's data and turning its items into lines of text.
 */
#include "game/shop/PopupPackCombo.h"

#include "engine/core/GameObject.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/HeroDataRecord.h"
#include "game/rewards/RewardLooks.h"
#include "game/services/IapCatalog.h"
#include "game/shop/BuyPackDialogParams.h"
#include "game/shop/PopupCombo.h"

namespace game {
namespace {

// Puts commas in from the right, so positions still to come do not shift: 1234567 becomes 1234,567
// and then 1,234,567. Stopping above 0 keeps 100 free of a leading comma. The value must not be
// negative, as a minus sign would count as a digit.
std::string Thousands(int value) {
    std::string digits = std::to_string(value);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
    return digits;
}

}  // namespace

void PopupPackCombo::Awake() {
    engine::Bind(*this, btnBuy, "BtnBuy");
    engine::Bind(*this, txtSku1, "BtnBuy/TxtPrice");
    engine::Bind(*this, textSku2, "TxtFullPrice");
    engine::Bind(*this, txtContents, "TxtContents");
    engine::Bind(*this, objFake, "Fake");
    if (btnBuy != nullptr) btnBuy->onClick.AddListener([this] { OnBuy(); });
}

void PopupPackCombo::OnShow() {
    gameObject().SetActive(true);
    isShow = true;
    transform().localScale = {1, 1, 1};
    if (txtSku1 != nullptr) txtSku1->text = IapCatalog::PriceText(sku1, usdSku1);
    if (textSku2 != nullptr) textSku2->text = IapCatalog::PriceText(sku2, usdSku2);
    if (objFake != nullptr) objFake->SetActive(!isStarterPack);
    if (txtContents != nullptr) txtContents->text = ContentsText();
}

void PopupPackCombo::OnHide() {
    isShow = false;
    transform().localScale = {0, 0, 0};
    // Out of the pointer's and the focus's way while another panel shows.
    gameObject().SetActive(false);
}

void PopupPackCombo::OnBuy() {
    // A panel that is hidden, or has no carousel set, ignores the press.
    if (popupCombo != nullptr && isShow) popupCombo->Buy(*this);
}

// The first match decides the contents: starter pack, then pack 10, then stone tiers, then plain
// gems and coins. A panel with id_scroll filled therefore leaves its own coin and gem out of the
// text.
std::string PopupPackCombo::ContentsText() const {
    BuyPackDialogParams pack;
    if (isStarterPack) pack.OnGetStarterPack("");
    else if (id == PopupCombo::kPack10) pack.OnGetPack10("");
    else if (!id_scroll.empty()) pack.OnGetValueScroll("", id_scroll, value_scroll);
    else pack.OnGetValue("", gem, coin);
    std::string text;
    const auto line = [&text](const std::string& part) { text += (text.empty() ? "" : "\n") + part; };
    // OnGetValue is given only gems and coins, so the heroes to unlock are listed from idItem,
    // ahead of the pack's items. A hero without a record shows its index.
    if (!isStarterPack && id != PopupCombo::kPack10 && id_scroll.empty()) {
        for (int hero : idItem) {
            const HeroDataRecord* record = ConfigDataManager::Hero(hero);
            line("Hero " + (record != nullptr ? record->name : std::to_string(hero)));
        }
    }
    for (const PackItem& item : *pack.listData) {
        const std::string n = Thousands(item.value);
        switch (item.item) {
            case PackItemType::COIN: line(n + " coins"); break;
            case PackItemType::GEM: line(n + " gems"); break;
            case PackItemType::STONE: line(n + " " + StoneRankLetter(item.id) + " stones"); break;
            case PackItemType::HERO: {
                const HeroDataRecord* record = ConfigDataManager::Hero(item.id);
                line(n + " " + (record != nullptr ? record->name : "hero") + " cards");
                break;
            }
            case PackItemType::TICKET_SPIN: line(n + " spin tickets"); break;
            // Item types without a wording here add no line.
            default: break;
        }
    }
    return text;
}

}  // namespace game
