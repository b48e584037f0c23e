#pragma once
// The ticket offer: five spin tickets for real money, opened from the top
// bar's ticket button. The store is asked through the purchases manager; a
// confirmed offer credits the tickets (saved with the offer's count) and then
// shows them in the reward-grant dialog.
#include <memory>
#include <string>

#include "game/services/IapCatalog.h"
#include "game/ui/BaseDialog.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class PopupTicketSpin : public BaseDialog {
public:
    static constexpr int kTickets = 5;
    static constexpr const char* kLocation = "PopupTicketSpin";

    engine::Button* btnBuy = nullptr;
    engine::Button* btnBack = nullptr;
    engine::Text* txtCost = nullptr;
    // ---- editor data: the offer and its price text (the catalogue's price wins when it sells it) ----
    std::string sku = IapCatalog::kTicketSpinSku;
    std::string Usd = "$0.99";

    void WalkIn() override;
    void OnBuy();
    void OnBack();

protected:
    void Awake() override;

private:
    // The grant of a confirmed offer: false when the tickets could not be shown.
    bool Grant();
    void Close();
};

}  // namespace game
