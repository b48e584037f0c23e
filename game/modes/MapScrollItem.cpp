/*
 * Switches a chapter card between its open and locked looks through the children bound in Awake.
 * Each look undoes what the other one changed, so a card can go back and forth in any order.
 */
#include "game/modes/MapScrollItem.h"

#include "engine/core/GameObject.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void MapScrollItem::Awake() {
    engine::Bind(*this, imgIcon, "Icon");
    engine::Bind(*this, objSelect, "Select");
    engine::Bind(*this, objLock, "Lock");
    engine::Bind(*this, imgInfo, "Info");
    engine::Bind(*this, txtProgress, "Info/Progress");
}

void MapScrollItem::Show(const std::string& progress) {
    isLocked_ = false;
    if (objLock != nullptr) objLock->SetActive(false);
    if (objSelect != nullptr) objSelect->SetActive(false);
    if (imgIcon != nullptr) {
        imgIcon->grey = false;
        imgIcon->color = colorDf;
    }
    if (imgInfo != nullptr) {
        imgInfo->gameObject().SetActive(true);
        imgInfo->grey = false;
    }
    // An empty string leaves the text from the last call in place.
    if (txtProgress != nullptr && !progress.empty()) txtProgress->text = progress;
    transform().localScale = {1, 1, 1};
}

// The progress text needs no clearing, as it sits under the info panel hidden here.
void MapScrollItem::ShowLock() {
    isLocked_ = true;
    if (objLock != nullptr) objLock->SetActive(true);
    if (objSelect != nullptr) objSelect->SetActive(false);
    if (imgIcon != nullptr) imgIcon->color = colorLocked;
    if (imgInfo != nullptr) imgInfo->gameObject().SetActive(false);
    transform().localScale = {1, 1, 1};
}

}  // namespace game
