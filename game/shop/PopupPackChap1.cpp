/*
 * Fits the shared sale offer to one chapter. Set-up takes the chapter from the params, and the
 * counter key, both prices, the title, the contents text and the emblem all follow from it. The
 * buy button passes that chapter's offer to TakeOffer, whose grant runs GrantPack.
 */
#include "game/shop/PopupPackChap1.h"

#include "engine/core/GameObject.h"
#include "engine/serial/Format.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/UnicodeCase.h"
#include "engine/ui/Text.h"
#include "game/core/Localize.h"
#include "game/modes/SelectLevelView.h"
#include "game/services/IapCatalog.h"
#include "game/shop/BuyPackDialog.h"

namespace game {

void PopupPackChap1::Setup(std::shared_ptr<DialogParams> params) {
    SaleOfferDialog::Setup(params);
    backSound = MenuSoundIndex::BACK;
    if (auto record = std::dynamic_pointer_cast<PopupPackChap1Params>(params)) chapter = record->chapter;
    // With nothing stored yet, the chapter's first set-up saves 3 - 1 = 2, and nothing here stops
    // the count at zero.
    LowerCounter(kCounterPrefix + std::to_string(chapter), 3, 1);
    SetPrices(IapCatalog::ChapterSku(chapter), IapCatalog::ChapterFullSku(chapter));
    // Chapters count from 0, so chapter 0 is titled as 1.
    if (txtTitle != nullptr) txtTitle->text = engine::ToUpper(engine::Format(game::Localize("Pack.Chapter"), chapter + 1));
    if (engine::GameObject* o = gameObject().Find("Content/TxtContents"))
        if (auto* contents = o->GetComponent<engine::Text>()) contents->text = BuyPackDialogParams::ChapterContentsText(chapter);
    for (std::size_t i = 0; i < objChapter.size(); ++i)
        if (objChapter[i] != nullptr) objChapter[i]->SetActive(static_cast<int>(i) == chapter);
}

void PopupPackChap1::OnBuy() {
    TakeOffer(IapCatalog::ChapterSku(chapter), [this] { return GrantPack(); });
}

// Both prefs are written before the reward dialog is asked for, and that dialog's result becomes
// the grant's.
bool PopupPackChap1::GrantPack() {
    engine::PlayerPrefs::SetInt(kCounterPrefix + std::to_string(chapter), 0);
    engine::PlayerPrefs::SetInt(kBoughtPrefix + std::to_string(chapter), 1);
    auto pack = std::make_shared<BuyPackDialogParams>();
    pack->OnGetPackKey(kLocation, chapter);
    return BuyPackDialog::ShowBought(pack);
}

}  // namespace game
