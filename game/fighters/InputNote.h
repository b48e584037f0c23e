#pragma once
// The battle controls' singleton: the locks of the four skill buttons (set
// by the player's fighter every frame from whether the move could start
// now), the cool-down overlays of the ultimate and ultra buttons, the
// floating notes (not enough KI, level too low) and the skill-button icons
// of the player's hero.
#include <string>
#include <vector>

#include "game/core/SingletonMono.h"
#include "game/fighters/CoolDownSkill.h"
#include "game/fighters/LockInput.h"

namespace engine {
class Text;
}

namespace game {

class InputNote : public SingletonMono<InputNote> {
public:
    static constexpr float kNoteSeconds = 2;

    LockInput lockUltra;
    LockInput lockWavo;
    LockInput lockKi;
    LockInput lockFlash;  // teleport
    engine::Text* txtNoti = nullptr;  // the template of a note (kept hidden)
    CoolDownSkill coolDownWavo;
    CoolDownSkill coolDownUltra;

    // A copy of the note template with this text, shown for two seconds.
    void ShowNoti(const std::string& noti);
    // The skill-button looks of the player's hero.
    void SetIconSkill();

    std::vector<std::string> notes;  // every note shown, oldest first

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace game
