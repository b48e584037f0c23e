/*
 * Puts a message with two answers to the player and runs the action that belongs to the one
 * chosen. ShowNotEnough packs the texts and the action into params and opens the dialog through
 * the manager. Setup copies the params into the bound widgets and the two callbacks, and the
 * button handlers pass the matching callback to HideAndRun.
 */
#include "game/ui/MessageWithOptionDialog.h"

#include "engine/resources/LayoutBinding.h"
#include "engine/text/UnicodeCase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/Localize.h"
#include "game/core/LocalizeMono.h"
#include "game/ui/DialogManager.h"

namespace game {

void MessageWithOptionDialog::ShowNotEnough(const std::string& currencyKey, const std::string& option,
                                            std::function<void()> onOption) {
    auto params = std::make_shared<MessageWithOptionDialogParams>();
    params->msg = LocalizeMono::ConvertNewLines(Localisation().Format("Heroes.NotiValue", game::Localize(currencyKey)));
    params->option = option;
    params->OnOptionButton = std::move(onOption);
    DialogManager::I().Show(DialogIndex::MessageWithOptionDialog, params);
}

void MessageWithOptionDialog::Awake() {
    BaseDialog::Awake();
    engine::Bind(*this, msg, "Content/Msg");
    engine::Bind(*this, optionButton, "Content/BtnOption");
    engine::Bind(*this, optionText, "Content/BtnOption/Label");
    engine::Bind(*this, okText, "Content/BtnOk/Label");
    // Kept before Setup can change the label, so that a rename can be undone later.
    if (okText != nullptr) templateOk_ = okText->text;
    for (const char* path : {"Content/BtnOk", "Content/BtnClose"}) {
        engine::Button* button = nullptr;
        if (engine::Bind(*this, button, path)) button->onClick.AddListener([this] { OnBack(); });
    }
}

void MessageWithOptionDialog::Setup(std::shared_ptr<DialogParams> params) {
    auto p = std::dynamic_pointer_cast<MessageWithOptionDialogParams>(params);
    const MessageWithOptionDialogParams empty;
    // Missing or foreign params count as empty ones: the message and option texts go blank and
    // both actions are cleared.
    const MessageWithOptionDialogParams& values = p ? *p : empty;
    if (msg != nullptr) msg->text = values.msg;
    OnOptionButton = values.OnOptionButton;
    OnBackButton = values.OnBackButton;
    if (optionButton != nullptr) {
        // Setup can run again on a reused instance; without this, one press would call OnOption
        // once for each earlier showing too.
        optionButton->onClick.RemoveAllListeners();
        optionButton->onClick.AddListener([this] { OnOption(); });
    }
    if (optionText != nullptr) optionText->text = values.option;
    // An empty OK text leaves the last one set: a reused instance keeps it.
    if (okText != nullptr && !values.defaultOption.empty()) okText->text = values.defaultOption;
    // Two buttons that read the same leave the player guessing which one
    // buys and which one declines: the declining one then says so.
    if (okText != nullptr) {
        // Takes back the rename of an earlier showing, unless this one brought its own OK text,
        // which is already set.
        if (renamedOk_ && values.defaultOption.empty()) okText->text = templateOk_;
        renamedOk_ = false;
        // Compared in upper case, so an option "Ok" matches a button "OK", and the OK button then
        // takes the cancel text.
        if (optionText != nullptr && engine::ToUpper(okText->text) == engine::ToUpper(optionText->text)) {
            okText->text = engine::ToUpper(game::Localize("Other.Cancel"));
            renamedOk_ = true;
        }
    }
}

void MessageWithOptionDialog::OnOption() {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    // A copy, so a later Setup that replaces the member cannot change what this press runs.
    auto action = OnOptionButton;
    DialogManager::I().HideAndRun(this, [action] {
        if (action) action();
    });
}

void MessageWithOptionDialog::OnBack() {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    auto action = OnBackButton;
    DialogManager::I().HideAndRun(this, [action] {
        if (action) action();
    });
}

}  // namespace game
