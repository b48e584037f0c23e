#pragma once
// One level on a chapter map: its opponent's picture (in colour when the
// level is unlocked, grey when not), its number, three stars once it has been
// won, and for a boss level the boss frame and the gem badge of its first
// clear. A press is taken at the end of the frame: a locked level only plays
// its locked feedback; an unlocked one becomes the selected level and tells
// the chapter map.
#include <array>
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class SelectLevelNode : public engine::Component {
public:
    int levelId = 0;  // 0..14 within the chapter
    int charId = 0;   // the opponent (opponent table index)
    bool isLevelBoss = false;  // levels 4, 9 and 14
    engine::Image* spriteRenderer = nullptr;  // the opponent's picture
    std::array<engine::Image*, 3> starRenderers{};
    // The boss frame: [0] while locked, [1] once unlocked.
    std::array<std::string, 2> spriteBoss{"boss_frame_locked", "boss_frame"};
    engine::Image* renderBoss = nullptr;
    engine::GameObject* objReward = nullptr;  // optional: the first clear still pays gems
    engine::GameObject* num = nullptr;        // the level number (hidden on boss levels)
    engine::Button* button = nullptr;
    // Raised with the node when an unlocked node is chosen.
    std::function<void(SelectLevelNode&)> onClick;
    bool isOnMouse = false;  // a press waits for the end of the frame

    [[nodiscard]] bool unlocked() const { return _unlock; }
    // Reads the level's unlock, completion and star flags on the current track.
    void Show(int mapId);
    // What the end-of-frame step does with a press.
    void OnChosen();

protected:
    void Awake() override;
    // A press registered this frame is acted on here.
    void LateUpdate() override;

private:
    bool _unlock = false;
};

}  // namespace game
