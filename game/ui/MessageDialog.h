#pragma once
// A message with one button.
#include <string>

#include "game/ui/BaseDialog.h"

namespace engine {
class Text;
}

namespace game {

struct MessageDialogParams : DialogParams {
    MessageDialogParams() = default;
    explicit MessageDialogParams(std::string text) : msg(std::move(text)) {}
    std::string msg;
};

class MessageDialog : public BaseDialog {
public:
    engine::Text* msg = nullptr;

    void Setup(std::shared_ptr<DialogParams> params) override;
    // The only button: click sound, then closes this dialog.
    void OnBack();

protected:
    // Takes the message and the OK button from the template.
    void Awake() override;
};

}  // namespace game
