/*
 * Binds the parts of one feature row when it wakes, then lets SetData write the texts, looks and
 * lock state the caller has decided on.
 */
#include "game/heroes/LevelStats.h"

#include "engine/core/GameObject.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void LevelStats::Awake() {
    engine::Bind(*this, txtDesc, "TxtDesc");
    engine::Bind(*this, objLock, "Lock");
    engine::Bind(*this, objUnlock, "Unlock");
    engine::Bind(*this, imgBG, "");
    engine::Bind(*this, imgIcon, "Icon");
    engine::Bind(*this, button, "");
}

// Each part is checked by itself, so a row laid out without an icon or a lock still shows the
// rest.
void LevelStats::SetData(const std::string& desc, bool isLocked, const std::string& background, const std::string& icon) {
    if (imgBG != nullptr) imgBG->look = background;
    if (imgIcon != nullptr) imgIcon->look = icon;
    if (txtDesc != nullptr) {
        txtDesc->text = desc;
        txtDesc->alignment = isLocked ? engine::TextAlign::MiddleCenter : engine::TextAlign::UpperRight;
    }
    // Both objects are set on every call, so a reused row never keeps the mark of its earlier
    // state.
    if (objLock != nullptr) objLock->SetActive(isLocked);
    if (objUnlock != nullptr) objUnlock->SetActive(!isLocked);
}

}  // namespace game
