/*
 * Sells one booster by turning the dialog's parameters into text, an icon and a price, then
 * switching the booster on through BoosterDialog's static setter. Setup must run before a
 * purchase, because it picks the booster type that OnGem, OnVideo and Location read. It also
 * installs the onClose handler that brings the booster dialog back. Each of the three buttons
 * plays a sound first. The gem and back buttons then act at once, while the video button waits for
 * a callback that may find the dialog already gone.
 */
#include "game/modes/BuyBoosterDialog.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/serial/Format.h"
#include "engine/text/UnicodeCase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/CampaignProgress.h"
#include "game/core/DataManager.h"
#include "game/core/Localize.h"
#include "game/core/LocalizeMono.h"
#include "game/services/AdsManager.h"
#include "game/ui/DialogManager.h"
#include "game/ui/PopupIapParams.h"

namespace game {

void BuyBoosterDialog::Awake() {
    BaseDialog::Awake();
    engine::Bind(*this, imgIcon, "Content/Icon");
    engine::Bind(*this, txtBoosterName, "Content/Name");
    engine::Bind(*this, txtBoosterName2, "Content/Value");
    engine::Bind(*this, txtBoosterDesc, "Content/Desc");
    engine::Bind(*this, txtCostGem, "Content/BtnGem/Cost");
    // Each listener is added only when its button was found, so a layout without one of them still
    // opens.
    if (engine::Bind(*this, btnBack, "Content/BtnClose")) btnBack->onClick.AddListener([this] { OnBack(); });
    if (engine::Bind(*this, btnGem, "Content/BtnGem")) btnGem->onClick.AddListener([this] { OnGem(); });
    if (engine::Bind(*this, btnVideo, "Content/BtnVideo")) btnVideo->onClick.AddListener([this] { OnVideo(); });
    defaultFocus = "BtnGem";
}

// Worked out afresh on each call from the stored chapter: at target chapter 3 it gives 50 + 10 x 3
// = 80 gems.
int BuyBoosterDialog::Price() { return kBasePrice + kPricePerChapter * CampaignProgress::StoredTargetChapter(0); }

std::string BuyBoosterDialog::Location() const {
    return std::string("BuyBoosterDialog_") + BoosterDialog::BoosterTypeName(boosterType);
}

void BuyBoosterDialog::Setup(std::shared_ptr<DialogParams> params) {
    // The cast yields null for a null pointer or another parameter type, and the early return then
    // leaves the type, texts and onClose untouched.
    auto buy = std::dynamic_pointer_cast<BuyBoosterParams>(params);
    if (!buy) return;
    boosterType = buy->boosterType;
    boosterParams_ = buy->boosterParams;
    // Whichever way this dialog closes, the booster dialog comes back.
    onClose = [kept = boosterParams_] { DialogManager::I().Show(DialogIndex::BoosterDialog, kept); };
    using Type = BoosterDialog::BoosterType;
    // The enum value doubles as the index into sprites, so the order of that array has to follow
    // BoosterType: HP is 1 and takes "icon_hp".
    const auto index = static_cast<std::size_t>(boosterType);
    if (imgIcon != nullptr && index < sprites.size()) imgIcon->look = sprites[index];
    std::string name, name2, desc;
    if (boosterType == Type::KI) {
        name = "CHAKRA";
        desc = game::Localize("Other.BuyBoosterDesc3");
        name2 = game::Localize("Other.FullKi");
    } else {
        const bool hp = boosterType == Type::HP;
        // The percent comes from the same functions the booster dialog offers, so talents count
        // here too: a value of 25 for damage reads "+25% DMG".
        const float p = hp ? BoosterDialog::HealthBoostPercent() : BoosterDialog::DamageBoostPercent();
        name = engine::ToUpper(game::Localize(hp ? "Other.HealthPoint" : "Heroes.Damage"));
        desc = engine::Format(game::Localize(hp ? "Other.BuyBoosterDesc2" : "Other.BuyBoosterDesc1"), engine::Format("{0}%", p));
        name2 = engine::Format(hp ? "+{0}% HP" : "+{0}% DMG", p);
    }
    if (txtBoosterName != nullptr) txtBoosterName->text = name;
    if (txtBoosterName2 != nullptr) txtBoosterName2->text = name2;
    if (txtBoosterDesc != nullptr) txtBoosterDesc->text = desc;
    // The price shown is the price charged.
    if (txtCostGem != nullptr) txtCostGem->text = std::to_string(Price());
}

void BuyBoosterDialog::Close() { DialogManager::I().HideAndRun(this, nullptr); }

void BuyBoosterDialog::OnGem() {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    DataManager& data = DataManager::I();
    // Read once, so the amount compared with the player's gems is the amount spent below. Having
    // exactly the price is enough.
    const int price = Price();
    if (data.diamond() < price) {
        auto message = std::make_shared<MessageWithOptionDialogParams>();
        message->msg = LocalizeMono::ConvertNewLines(engine::Format(game::Localize("Heroes.NotiValue"), game::Localize("Heroes.Gem")));
        message->option = "OK";
        // The handler captures nothing, so it works even if this dialog has gone by the time OK is
        // pressed.
        message->OnOptionButton = [] {
            DialogManager::I().Show(DialogIndex::PopupIAP, std::make_shared<PopupIapParams>(PopupIapParams::TypePopup::GEMS));
        };
        DialogManager::I().Show(DialogIndex::MessageWithOptionDialog, message);
        return;
    }
    data.SpendDiamond(price, Location());
    BoosterDialog::SetBooster(boosterType, true);
    Close();
}

void BuyBoosterDialog::OnVideo() {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    // The video ends later, when this dialog may have been destroyed. The callback therefore holds
    // a Ref instead of a bare pointer, and its own copy of the type, so the booster is granted
    // either way and only the closing depends on the dialog.
    engine::Ref<BuyBoosterDialog> self(this);
    const BoosterDialog::BoosterType type = boosterType;
    AdsManager::I().ShowRewardBasedVideo(Location(), [self, type](bool rewarded) {
        if (!rewarded) return;
        BoosterDialog::SetBooster(type, true);
        DataManager::I().SaveGameData();
        if (BuyBoosterDialog* dialog = self.get(); dialog != nullptr && dialog->isShow) dialog->Close();
    });
}

void BuyBoosterDialog::OnBack() {
    AudioManager::I().PlaySound(MenuSoundIndex::BACK);
    Close();
}

}  // namespace game
