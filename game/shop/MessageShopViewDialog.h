#pragma once
// The prompt for a hero with too few fragments: the warning, the count held
// against the count needed, and two ways to more fragments: the chests tab of
// the shop (whose red dot it repeats) or the fragment conversion.
#include <memory>

#include "game/ui/BaseDialog.h"
#include "game/ui/PopupIapParams.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class MessageShopViewDialog : public BaseDialog {
public:
    engine::Text* msg = nullptr;
    engine::Button* btnBack = nullptr;
    engine::Button* btnOK = nullptr;
    engine::Button* btnConvert = nullptr;
    engine::Text* txtValue = nullptr;
    engine::Image* imgProgress = nullptr;
    engine::GameObject* objChestNote = nullptr;

    void Setup(std::shared_ptr<DialogParams> params) override;
    // Close, then the shop on its chests tab.
    void OnOpenChest();
    // Close, then the fragment conversion.
    void OnOpenConvert();
    void OnBack();

protected:
    void Awake() override;

private:
    PopupIapParams::TypePopup typePopupShop_ = PopupIapParams::TypePopup::CHEST;
};

}  // namespace game
