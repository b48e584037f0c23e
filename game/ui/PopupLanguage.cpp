#include "game/ui/PopupLanguage.h"

#include "engine/core/GameObject.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"

namespace game {

void PopupLanguage::Awake() {
    engine::Button* close = nullptr;
    if (engine::Bind(*this, close, "Content/BtnClose")) close->onClick.AddListener([this] { Hide(); });
}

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
