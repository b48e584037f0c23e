#pragma once
// A yes/no question.
#include <functional>
#include <string>

#include "game/ui/BaseDialog.h"

namespace engine {
class Text;
}

namespace game {

struct YesNoDialogParams : DialogParams {
    std::string msg;
    std::function<void()> OnYesOption;
    std::function<void()> OnNoOption;
};

class YesNoDialog : public BaseDialog {
public:
    engine::Text* msg = nullptr;
    std::function<void()> OnYesButton;
    std::function<void()> OnNoButton;

    void Setup(std::shared_ptr<DialogParams> params) override;
    // Each: click sound, close this dialog, then its action.
    void OnYes();
    void OnNo();

protected:
    // Takes the message and both buttons from the template.
    void Awake() override;
};

}  // namespace game
