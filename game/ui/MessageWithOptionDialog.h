#pragma once
// A message with an OK button and an extra option button.
#include <functional>
#include <string>

#include "game/ui/BaseDialog.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

struct MessageWithOptionDialogParams : DialogParams {
    std::string msg;
    std::function<void()> OnOptionButton;
    std::function<void()> OnBackButton;
    std::string option;         // the option button's text
    std::string defaultOption;  // the OK button's text, used only when not empty
};

class MessageWithOptionDialog : public BaseDialog {
public:
    engine::Text* msg = nullptr;
    engine::Text* optionText = nullptr;
    engine::Text* okText = nullptr;
    engine::Button* optionButton = nullptr;
    std::function<void()> OnOptionButton;
    std::function<void()> OnBackButton;

    // The offer to get more of a currency a price could not be paid in:
    // "Heroes.NotiValue" with the currency's localised name, the option
    // button labelled `option` and running `onOption`.
    static void ShowNotEnough(const std::string& currencyKey, const std::string& option, std::function<void()> onOption);

    void Setup(std::shared_ptr<DialogParams> params) override;
    // Click sound, close this dialog, then the option action.
    void OnOption();
    // The OK and close button: click sound, close this dialog, then the back action.
    void OnBack();

protected:
    // Takes the message, both buttons and their labels, and the close button from the template.
    void Awake() override;

private:
    std::string templateOk_;  // the OK button's own text
    bool renamedOk_ = false;  // it reads "CANCEL" because the option read as it did
};

}  // namespace game
