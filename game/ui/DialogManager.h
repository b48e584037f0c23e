#pragma once
// Shows dialogs by identifier on a stack whose newest entry is current, and
// owns what is shown beside the stack: the language picker, the tooltip, the
// tournament round-win popup and the reward fly-to effects. Lives for the
// whole process on a kept object; its dialogs are pooled children of it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/SingletonMono.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/DialogIndex.h"
#include "game/ui/MessageDialog.h"
#include "game/ui/MessageWithOptionDialog.h"
#include "game/ui/UIPooling.h"
#include "game/ui/YesNoDialog.h"

namespace engine {
class Text;
}

namespace game {

class PopupLanguage;
class ToolTip;

class DialogManager : public SingletonMono<DialogManager> {
public:
    static constexpr const char* kDialogRoot = "ui/Popup";
    static constexpr const char* kToolTipPath = "ui/Popup/ToolTip";
    static constexpr const char* kPopupLanguagePath = "ui/Popup/PopupLanguage";
    static constexpr const char* kPopupWinTournamentPath = "ui/Popup/PopupWinTournament";
    static constexpr const char* kFxCoinPath = "ui/Fx/FxClaimCoin";
    static constexpr const char* kFxDiamondPath = "ui/Fx/FxClaimDiamond";
    static constexpr const char* kFxTicketSpinPath = "ui/Fx/FxClaimTicketSpin";
    static constexpr const char* kFxDogtagPath = "ui/Fx/FxClaimDogtag";
    static constexpr int kSortingOrder = 100;

    UIPooling dialog_Pool;
    // Fly-to templates and where the pieces land (local positions under the manager; the top bar writes them).
    std::string fxClaimCoin = kFxCoinPath;
    std::string fxClaimDiamond = kFxDiamondPath;
    std::string fxClaimTicketSpin = kFxTicketSpinPath;
    std::string fxClaimDogtag = kFxDogtagPath;
    engine::Vec3 vtTargetCoin{};
    engine::Vec3 vtTargetDiamond{};
    engine::Vec3 vtTargetTicketSpin{};
    engine::Vec3 vtTargetDogtag{};
    std::string popupLanguage = kPopupLanguagePath;

    // ---- the stack ----
    // Shows the dialog on top (a dialog already open moves to the top); its
    // close action starts empty. Null, with a log line, when it has no template.
    BaseDialog* Show(DialogIndex id, std::shared_ptr<DialogParams> params = nullptr);
    // Show for callers that set the close action at once: a dialog that could
    // not be shown hands back a parked stand-in, so that setting is harmless.
    BaseDialog& ShowDialog(DialogIndex id, std::shared_ptr<DialogParams> params = nullptr);
    // Show for a dialog that has no identifier, by its template name under the
    // dialog root (its dialogID stays None). Nothing in the game opens one;
    // tests play such dialogs through the stack like any other.
    BaseDialog* ShowNamed(const std::string& templateName, std::shared_ptr<DialogParams> params = nullptr);
    // The usual close: the language picker, else nothing under a tutorial
    // dialog, else the tooltip, else the top dialog.
    void Hide();
    // The device back key's turn for the dialogs: closes the language picker,
    // or the shown top dialog unless it ignores the key. True when either was
    // up (the key is used even when the dialog stays).
    bool HideOnBackKey();
    void Hide(BaseDialog& dialog) { HideAndRun(&dialog, nullptr); }
    // Unless a tutorial dialog is current: hides `dialog` (which must be the
    // top one), then runs the action.
    void HideAndRun(BaseDialog* dialog, std::function<void()> action);
    // A dialog whose object was deactivated other than by the manager's hide
    // (it put itself away): it leaves the stack, and when it was on top the
    // dialog below becomes current and walks in again. BaseDialog calls it.
    void OnDialogDeactivated(BaseDialog& dialog);
    // The top dialog; after the last one closes, the one just hidden (isShow false).
    [[nodiscard]] BaseDialog* currentDialog() const { return currentDialog_.get(); }
    [[nodiscard]] BaseDialog* CurrentDialog() const { return currentDialog(); }
    [[nodiscard]] const std::vector<engine::Ref<BaseDialog>>& dialogStack() const { return dialogStack_; }
    // Whether Show(id) would show a dialog; asks without loading or logging.
    [[nodiscard]] bool CanShow(DialogIndex id);
    // The pooled instance of a dialog, when it has been made.
    [[nodiscard]] BaseDialog* Instance(DialogIndex id);
    // Makes the dialogs marked for it ahead of their first showing (the boot calls it).
    void PreCreateDialogs() { dialog_Pool.OnSpawnUI(); }

    // ---- beside the stack ----
    void ShowPopupLanguage(std::function<void()> callback);
    void HidePopupLanguage();
    [[nodiscard]] bool HasPopupLanguage() const;
    [[nodiscard]] PopupLanguage* popupLanguageInstance() const { return popupLanguage_.get(); }
    void ShowToolTip(engine::Vec3 position, const std::string& title, const std::string& info,
                     std::function<void()> hide, float hideTime);
    // Closes an open tooltip without its hide action; false when none was open.
    bool IsCloseToolTip();
    [[nodiscard]] ToolTip* toolTip() const { return toolTip_.get(); }
    // The round-win popup of the tournament: each showing pays the round just won.
    engine::GameObject* ShowPopupWinTournament();

    // ---- reward fly-to effects ----
    // Each credits the whole value at once (saved with whatever the caller
    // charges in the same moment, see DataManager::DeferSave); the pieces
    // that fly only show it arriving.
    // Where a fly-to piece lands to reach a label on screen (its place under
    // this manager); the fallback when there is no label.
    [[nodiscard]] engine::Vec3 LocalTarget(const engine::Text* label, engine::Vec3 fallback) const;
    void OnClaimCoin(int value, const std::string& location, engine::Vec3 from, engine::Vec3 to,
                     std::function<void()> oneDone = nullptr, std::function<void()> allDone = nullptr);
    void OnClaimDiamond(int value, const std::string& location, engine::Vec3 from, engine::Vec3 to,
                        std::function<void()> oneDone = nullptr, std::function<void()> allDone = nullptr);
    void OnClaimTicketSpin(int value, const std::string& location, engine::Vec3 from, engine::Vec3 to,
                           std::function<void()> oneDone = nullptr, std::function<void()> allDone = nullptr);
    void OnClaimDogtag(int value, engine::Vec3 from, engine::Vec3 to, std::function<void()> oneDone = nullptr,
                       std::function<void()> allDone = nullptr);
    // Coins already credited (the tournament's round, paid with the round's
    // win) fly to the coin balance.
    void FlyCoin(int value, engine::Vec3 from, engine::Vec3 to, std::function<void()> oneDone = nullptr,
                 std::function<void()> allDone = nullptr);
    // Gems and spin tickets already credited (a prize paid when its spin
    // started) fly to their balances.
    void FlyDiamond(int value, engine::Vec3 from, engine::Vec3 to);
    void FlyTicketSpin(int value, engine::Vec3 from, engine::Vec3 to);

protected:
    void Awake() override;

private:
    void EnsureBuilt();
    BaseDialog* ShowTemplate(const std::string& name, DialogIndex id, const std::string& shownAs,
                             std::shared_ptr<DialogParams> params);
    void Claim(int value, const std::string& fxPath, engine::Vec3 from, engine::Vec3 to,
               const std::function<void(int)>& credit, std::function<void()> oneDone, std::function<void()> allDone);
    void Fly(int value, const std::string& fxPath, engine::Vec3 from, engine::Vec3 to, std::function<void()> oneDone,
             std::function<void()> allDone);
    engine::GameObject& Instantiate(const std::string& path, const char* fallbackName);

    // The dialog inside its Setup, and whether it asked to be hidden there.
    struct SetupHide {
        engine::Ref<BaseDialog> dialog;
        bool requested = false;
        std::function<void()> action;
    };

    bool built_ = false;
    SetupHide setupHide_;
    std::vector<engine::Ref<BaseDialog>> dialogStack_;
    engine::Ref<BaseDialog> currentDialog_;
    engine::Ref<BaseDialog> standIn_;
    engine::Ref<PopupLanguage> popupLanguage_;
    engine::Ref<ToolTip> toolTip_;
    engine::Ref<engine::GameObject> popupWinTournament_;
};

}  // namespace game
