#pragma once
// Base of every dialog shown by identifier. The dialog manager sets it up,
// walks it in when it is shown and again whenever it becomes the top dialog
// after the one above it closes, and walks it out when it is hidden.
//
// For the dialogs written on this base:
// - WalkIn runs again each time a dialog above closes. Work that belongs to
//   the first showing only (crediting, counting, starting an animation) goes
//   behind IsFirstWalkInOfShowing().
// - A dialog may hide itself inside Setup (DialogManager::Hide or
//   HideAndRun(this, ...)): the hide is kept and applied to this dialog once
//   it is on the stack and shown; the dialog below is never touched.
// - A dialog that deactivates its own object leaves the stack; the dialog
//   below it becomes current again. Closing through the manager is still the
//   usual way, since only that runs WalkOut and the close action.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/CachedComponent.h"
#include "game/core/LocalizeMono.h"
#include "game/ui/DialogIndex.h"

namespace engine {
class RectTransform;
class StateAnimator;
}  // namespace engine

namespace game {

class BaseDialog : public CachedComponent {
public:
    std::vector<LocalizeMono> localizeMonos;
    // Runs every time the dialog object is deactivated; the manager clears it
    // when the dialog is shown, so callers set it right after showing.
    std::function<void()> onClose;
    DialogIndex dialogID = DialogIndex::None;
    // Names of textures released after the dialog is hidden.
    std::vector<std::string> texturesUnloadWhenDestroy;
    engine::RectTransform* contentRect = nullptr;  // the child "Content", when there is one
    bool isShow = false;
    bool isSkipDevice = false;  // the device back key leaves this dialog open
    // The name of the button the keyboard and gamepad start on; empty: the first button.
    std::string defaultFocus;
    engine::StateAnimator* anim = nullptr;

    // After the manager has placed the dialog; plays "Open" when there is an animator.
    virtual void Setup(std::shared_ptr<DialogParams> params);
    // When shown, and again each time it is uncovered: marks it shown and
    // localises its labels (once subscribed to the language change per showing).
    virtual void WalkIn();
    // When hidden: drops the language subscription.
    virtual void WalkOut();
    // A tutorial dialog cannot be closed through the manager.
    [[nodiscard]] virtual bool IsTutorial() const { return false; }

    void Localize();

    // Walk-in can run several times per showing (each time it is uncovered);
    // whatever a walk-in credits or counts goes behind this test.
    [[nodiscard]] bool IsFirstWalkInOfShowing() const { return walkInsThisShowing_ == 1; }
    [[nodiscard]] int walkInsThisShowing() const { return walkInsThisShowing_; }
    // The manager calls this when it shows the dialog anew.
    void BeginShowing() {
        walkInsThisShowing_ = 0;
        ++showings_;
    }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Unsubscribe();
    int walkInsThisShowing_ = 0;
    int showings_ = 0;
};

}  // namespace game
