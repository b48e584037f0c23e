/*
 * Draws one calendar cell from the state it is handed and switches it to taken once its gift is
 * claimed. Awake binds the parts, Show then fills them and hooks the claim callback to the button,
 * and Claimed swaps the marks and unhooks it. The cell credits nothing itself; that is left to the
 * callback.
 */
#include "game/rewards/DailyItemUI.h"

#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Localize.h"

namespace game {

void DailyItemUI::Awake() {
    engine::Bind(*this, btnGet, "");
    engine::Bind(*this, imgIcon, "Icon");
    engine::Bind(*this, txtValue, "Value");
    engine::Bind(*this, objTarget, "Target");
    engine::Bind(*this, objDone, "Done");
    engine::Bind(*this, txtTimer, "Day");
}

void DailyItemUI::Show(State state, const std::string& icon, int value, std::function<void()> onClaim) {
    state_ = state;
    if (btnGet != nullptr && onClaim) btnGet->onClick.AddListener(std::move(onClaim));
    if (imgIcon != nullptr && !icon.empty()) {
        imgIcon->look = icon;
        imgIcon->SetNativeSize();
    }
    if (txtValue != nullptr) txtValue->text = "x" + std::to_string(value);
    if (objDone != nullptr) objDone->SetActive(state == State::TAKEN);
    if (objTarget != nullptr) objTarget->SetActive(state == State::TODAY);
    if (txtTimer != nullptr) {
        // The template caption is a word and the day's number: the number stays.
        std::istringstream words(txtTimer->text);
        // Keeps the second word only: "Day 3" gives "3" behind the localized word, and a caption
        // without a second word shows 0.
        std::string first, number;
        words >> first >> number;
        if (number.empty()) number = "0";
        txtTimer->text = game::Localize("DailyGift.Day") + " " + number;
    }
}

void DailyItemUI::Claimed() {
    state_ = State::TAKEN;
    if (objDone != nullptr) objDone->SetActive(true);
    if (objTarget != nullptr) objTarget->SetActive(false);
    // Drops the claim callback, so a later press cannot run it again.
    if (btnGet != nullptr) btnGet->onClick.RemoveAllListeners();
}

}  // namespace game
