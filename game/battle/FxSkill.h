#pragma once
// The skill highlight banner shown while an ultimate or ultra move plays: a
// band in the caster's colour (the player's or the opponent's) with the
// move's name, which sweeps in from the caster's side of the screen.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class FxSkill : public engine::Component {
public:
    // The sweep runs in real time: the move's slow motion must not drag it.
    static constexpr float kSweepSeconds = 0.3f;
    static constexpr float kSweepFrom = 900;

    // The band's colour for the player (0) and the opponent (1).
    std::array<engine::Color, 2> sprites_bg{engine::Color{0.10f, 0.35f, 0.85f, 0.75f},
                                            engine::Color{0.80f, 0.12f, 0.12f, 0.75f}};
    std::string anim = "player";     // the sweep played for the player's move
    std::string anim_boss = "boss";  // and for the opponent's

    // Activates the banner for the player's move (true) or the opponent's.
    // Which move (ultimate or ultra) is read from the caster's state.
    void OnShow(bool isPlayer);
    [[nodiscard]] bool showsPlayer() const { return showsPlayer_; }
    [[nodiscard]] bool showsUltra() const { return showsUltra_; }
    [[nodiscard]] const std::string& playing() const { return playing_; }
    int timesShown = 0;

protected:
    void Awake() override;

private:
    engine::Image* imgBG = nullptr;
    engine::Text* title = nullptr;
    engine::RectTransform* titleRect = nullptr;
    bool showsPlayer_ = true;
    bool showsUltra_ = false;
    std::string playing_;
};

}  // namespace game
