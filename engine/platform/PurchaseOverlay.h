#pragma once
// The store stand-in on screen: while the World's PurchaseService asks about
// an offer, a panel over everything else names the offer and its price, says
// that no money is taken here, and offers BUY and CANCEL. The buttons answer
// the service, so a tester in the window, or a script clicking
// "PurchaseCanvas/Panel/BtnConfirm", ends the request. Left and right move
// the focus between the two buttons; Enter, Space or the gamepad's A press
// the focused one (BUY at first); the back key cancels.
#include "engine/core/Component.h"

namespace engine {

class Button;
class GameObject;
class Image;
class PurchaseService;
class Text;

class PurchaseOverlay : public Component {
public:
    static constexpr const char* kObjectName = "PurchaseCanvas";
    static constexpr int kSortingOrder = 30001;  // above every game canvas and the advert stand-in

    // Makes the kept overlay object once (null when the World has no PurchaseService).
    static PurchaseOverlay* Install(World& world);

    [[nodiscard]] bool PanelShown() const;
    // 0: BUY has the focus, 1: CANCEL.
    [[nodiscard]] int focused() const { return focus_; }

protected:
    // Follows the service: shows and hides with its request, reads the keys.
    void Update() override;

private:
    void Build();
    void Focus(int index);
    [[nodiscard]] PurchaseService* Service() const;

    GameObject* panel_ = nullptr;
    Text* title_ = nullptr;
    Text* price_ = nullptr;
    Button* confirm_ = nullptr;
    Button* cancel_ = nullptr;
    Image* confirmImage_ = nullptr;
    Image* cancelImage_ = nullptr;
    int focus_ = 0;
    float lastAxis_ = 0;
    int shownRequest_ = 0;
};

}  // namespace engine
