/*
 * Shows a soul-stone tier with a count, either as a cell of the stones held or as a slot of a
 * trade. Both OnShow forms check the tier and then paint through ShowLook, or fall back to
 * OnReset. A press raises the panel's shared selection event with the tier, so the cell needs no
 * pointer to its panel.
 */
#include "game/shop/ItemStone.h"

#include "engine/core/GameObject.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/core/Localize.h"
#include "game/rewards/RewardLooks.h"
#include "game/shop/MergeSplitStone.h"

namespace game {

void ItemStone::Awake() {
    BindParts();
    engine::Button* button = nullptr;
    // The listener reads ID at the moment of the press, so a slot reports the tier it shows by
    // then.
    if (engine::Bind(*this, button, "")) button->onClick.AddListener([this] { OnClickButton(); });
}

void ItemStone::BindParts() {
    // Awake and the painting methods both come through here; the flag makes the lookups happen
    // once, whichever is first.
    if (bound_) return;
    bound_ = true;
    engine::Bind(*this, imgBackground, "");
    engine::Bind(*this, imgAvatar, "ImgAvatar");
    engine::Bind(*this, txtValue, "TxtValue");
    engine::Bind(*this, objSelect, "Select");
    engine::Bind(*this, txtName, "TxtName");
    engine::Bind(*this, imgStar, "ImgStar");
}

std::string ItemStone::TierName(int tier) { return game::Localize("Other.Soul") + " " + StoneRankLetter(tier); }

void ItemStone::ShowLook(int value) {
    BindParts();
    if (imgAvatar != nullptr) {
        imgAvatar->gameObject().SetActive(true);
        imgAvatar->look = StoneLook(ID);
    }
    if (imgStar != nullptr) imgStar->gameObject().SetActive(true);
    // The backgrounds are chosen by rank, and a stone tier sits two steps below its rank: tier 0
    // takes background 2, tier 3 takes background 5.
    if (imgBackground != nullptr) imgBackground->look = CardBackgroundLook(ID + 2);
    if (txtValue != nullptr) txtValue->text = std::to_string(value);
    if (txtName != nullptr) txtName->text = TierName(ID);
}

void ItemStone::OnShow() {
    if (!IsStoneTier(ID)) {
        OnReset();
        return;
    }
    // A tier with no stones held is still painted in full, with a count of 0.
    ShowLook(DataManager::I().GetStone(ID));
}

void ItemStone::OnShow(int id, int value) {
    ID = id;
    if (!IsStoneTier(ID)) {
        OnReset();
        return;
    }
    ShowLook(value);
}

void ItemStone::OnReset() {
    BindParts();
    // An emptied slot forgets its tier, so a press on it reports -1, which the panel ignores.
    ID = -1;
    if (txtValue != nullptr) txtValue->text.clear();
    if (txtName != nullptr) txtName->text.clear();
    if (imgAvatar != nullptr) imgAvatar->gameObject().SetActive(false);
    if (imgStar != nullptr) imgStar->gameObject().SetActive(false);
    if (imgBackground != nullptr) imgBackground->look = spriteReset;
}

void ItemStone::OnSelectedCard(bool isSelected) {
    BindParts();
    if (objSelect != nullptr) objSelect->SetActive(isSelected);
}

void ItemStone::OnClickButton() {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    MergeSplitStone::OnSelected().Raise(ID);
}

}  // namespace game
