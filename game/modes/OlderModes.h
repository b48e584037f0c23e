#pragma once
// The way in to the older mode screens, which no menu opens: developer
// options that open the mode picker or a hero picker in its mode, and the
// state dump's "modes" section.
#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace game {

class OlderModes {
public:
    // Developer/OpenModePicker, OpenStoryPicker, OpenArcadePicker,
    // OpenSurvivalPicker, OpenVersusPicker and OpenTrainingPicker, from the
    // menus or the title screen.
    static void AddDeveloperOptions(engine::World& world);
    // The chosen mode, difficulty, hero, stage and opponent, and the older
    // screen on show with what it holds.
    [[nodiscard]] static nlohmann::ordered_json DumpState();
};

}  // namespace game
