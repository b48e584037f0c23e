#include "game/ui/PopupLanguage.h"

#include "engine/core/GameObject.h"

namespace game {

void PopupLanguage::Show(std::function<void()> onClosed) {
    callback = std::move(onClosed);
    isShow = true;
    gameObject().SetActive(true);
}

void PopupLanguage::Hide() {
    isShow = false;
    gameObject().SetActive(false);
}

void PopupLanguage::OnDisable() {
    isShow = false;
    if (callback) {
        auto run = callback;
        run();
    }
}

}  // namespace game
