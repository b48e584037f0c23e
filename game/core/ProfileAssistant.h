#pragma once
// Installs the player profile when the game starts, and wipes it on request.
#include "engine/core/Component.h"

namespace game {

class ProfileAssistant : public engine::Component {
public:
    // The assistant of the current World, or null.
    [[nodiscard]] static ProfileAssistant* main();

    // Deletes the stored profile, then installs a new one.
    void ClearData();

protected:
    // CurrentUser::main = the stored profile (or a new one).
    void Awake() override;
};

}  // namespace game
