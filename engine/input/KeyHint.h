#pragma once
// The key of an on-screen control, written on it while the player uses the
// keyboard: sits on a text and shows it only after the last press or move came
// from the keyboard (a touch or a gamepad hides it again).
#include "engine/core/Component.h"

namespace engine {

class KeyHint : public Component {
public:
    [[nodiscard]] bool shown() const { return shown_; }

protected:
    void Start() override;
    void Update() override;

private:
    void Show(bool show);
    bool shown_ = true;
};

}  // namespace engine
