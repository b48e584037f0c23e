/*
 * Shows one free video gift and runs its claim. Configure copies a design row into the item,
 * OnShow draws it from the stored counts, and a press goes through OnShowReward to a rewarded
 * video whose callback raises the counts and pays. The counts live in the prefs under keys built
 * from the cell number, so the callback works from that number alone, even if the item is gone by
 * then.
 */
#include "game/rewards/FreeGiftItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/text/UnicodeCase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/core/Localize.h"
#include "game/rewards/GiftDesign.h"
#include "game/services/AdsManager.h"

namespace game {

using engine::PlayerPrefs::GetInt;
using engine::PlayerPrefs::SetInt;

void FreeGiftItem::Awake() {
    engine::Bind(*this, imgBG, "");
    engine::Bind(*this, txtRemaining, "Remaining");
    engine::Bind(*this, costProgress, "Progress");
    engine::Bind(*this, txtValue, "Value");
    engine::Bind(*this, objAnim, "Glow");
    engine::Button* button = nullptr;
    if (engine::Bind(*this, button, "")) button->onClick.AddListener([this] { OnShowReward(); });
}

void FreeGiftItem::Configure(int cell) {
    // A cell outside the table leaves the item as it was.
    if (cell < 0 || cell >= static_cast<int>(gifts::kFreeCells.size())) return;
    const gifts::FreeCell& c = gifts::kFreeCells[static_cast<std::size_t>(cell)];
    index = cell;
    currencyItem = c.currencyItem;
    Value = c.Value;
    key = gifts::FreeGiftKey(cell);
    keyDaily = gifts::FreeGiftDailyKey(cell);
    max_value_daily = c.max_value_daily;
    cost = c.cost;
    isSaveValue = c.isSaveValue;
}

bool FreeGiftItem::IsOpen() const { return gifts::FreeCellOpen(index); }

void FreeGiftItem::OnShow() {
    const bool open = IsOpen();
    if (imgBG != nullptr) imgBG->look = open ? sprite_enable : sprite_black;
    if (objAnim != nullptr) objAnim->SetActive(open);
    if (txtValue != nullptr) txtValue->text = "x" + std::to_string(Value);
    if (costProgress != nullptr) costProgress->text = std::to_string(GetInt(key, 0)) + "/" + std::to_string(cost);
    if (txtRemaining != nullptr)
        txtRemaining->text = engine::ToUpper(game::Localize("Other.Remaining")) + " " + std::to_string(GetInt(keyDaily, 0)) +
                             "/" + std::to_string(max_value_daily);
}

void FreeGiftItem::OnShowReward() {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    if (!IsOpen()) return;
    // The video ends later than this call, so the callback holds a Ref it can test and its own
    // copy of the cell number instead of reading members.
    engine::Ref<FreeGiftItem> self(this);
    const int cell = index;
    AdsManager::I().ShowRewardBasedVideo(std::string("FreeGiftItem_") + gifts::CurrencyName(currencyItem), [self, cell](bool rewarded) {
        // Tested again: the cap may have been reached while the video played.
        if (!rewarded || !gifts::FreeCellOpen(cell)) return;
        const gifts::FreeCell& c = gifts::kFreeCells[static_cast<std::size_t>(cell)];
        const std::string key = gifts::FreeGiftKey(cell);
        const std::string daily = gifts::FreeGiftDailyKey(cell);
        const int total = GetInt(key, 0);
        // The counts and the reward they pay: one save.
        DataManager::DeferSave oneSave(DataManager::I());
        SetInt(key, total + 1);
        SetInt(daily, GetInt(daily, 0) + 1);
        // `total` was read before the increment, so this is true from the video that reaches the
        // cost. With cost 5, a total of 4 pays on the fifth video; with cost 1 every video pays.
        if (total >= c.cost - 1) gifts::GrantGift(c.currencyItem, c.Value, false, kLocation);
        if (self) self->OnShow();
    });
}

}  // namespace game
