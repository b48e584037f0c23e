#pragma once
// The language picker, shown by the dialog manager beside its stack. (Its
// rows come with the settings screen; this is the part the manager drives.)
#include <functional>

#include "engine/core/Component.h"

namespace game {

class PopupLanguage : public engine::Component {
public:
    bool isShow = false;
    std::function<void()> callback;  // run when the picker closes

    void Show(std::function<void()> onClosed);
    // Clears isShow and deactivates the picker, which runs the callback.
    void Hide();

protected:
    // Takes the close button from the template.
    void Awake() override;
    void OnDisable() override;
};

}  // namespace game
