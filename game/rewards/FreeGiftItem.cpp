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

bool FreeGiftItem::IsOpen() const {
    const int total = GetInt(key, 0);
    return GetInt(keyDaily, 0) < max_value_daily && !(isSaveValue && total >= cost);
}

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
    engine::Ref<FreeGiftItem> self(this);
    // What the answer needs, in case the cell is gone by then.
    struct Cell {
        std::string key, keyDaily;
        int max, cost, value;
        bool isSaveValue;
        CurrencyType kind;
        [[nodiscard]] bool Open() const { return GetInt(keyDaily, 0) < max && !(isSaveValue && GetInt(key, 0) >= cost); }
    };
    const Cell cell{key, keyDaily, max_value_daily, cost, Value, isSaveValue, currencyItem};
    AdsManager::I().ShowRewardBasedVideo(std::string("FreeGiftItem_") + gifts::CurrencyName(currencyItem), [self, cell](bool rewarded) {
        // Tested again: the cap may have been reached while the video played.
        if (!rewarded || !cell.Open()) return;
        const int total = GetInt(cell.key, 0);
        const int daily = GetInt(cell.keyDaily, 0);
        // The counts and the reward they pay: one save.
        DataManager::DeferSave oneSave(DataManager::I());
        SetInt(cell.key, total + 1);
        SetInt(cell.keyDaily, daily + 1);
        if (total >= cell.cost - 1) gifts::GrantGift(cell.kind, cell.value, false, kLocation);
        if (self) self->OnShow();
    });
}

}  // namespace game
