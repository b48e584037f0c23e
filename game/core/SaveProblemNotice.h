#pragma once
// Tells the player, once per run, that their progress cannot be saved right
// now and why, if the trouble still stands when a menu screen comes. The
// preferences store reports the trouble; the game plays on
// with the changes kept in memory, and the store saves them as soon as it can.
// The message waits for a menu screen (the boot screen or the main menu), so
// it never covers a fight.
#include <string>

#include "engine/core/Event.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {
class World;
}

namespace game {

class SaveProblemNotice {
public:
    // Listens to the World's preferences store (and reads its state now).
    explicit SaveProblemNotice(engine::World& world);
    ~SaveProblemNotice();
    SaveProblemNotice(const SaveProblemNotice&) = delete;
    SaveProblemNotice& operator=(const SaveProblemNotice&) = delete;

    // The message of the generic message dialog for a problem.
    [[nodiscard]] static std::string Message(engine::SaveProblem problem);
    [[nodiscard]] bool Shown() const { return shown_; }

private:
    void ShowWhenPossible();

    engine::World& world_;
    engine::Subscription subscription_;
    engine::SubscriptionToken hook_ = 0;
    engine::SaveProblem pending_ = engine::SaveProblem::None;
    bool shown_ = false;
};

}  // namespace game
