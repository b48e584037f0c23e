#pragma once
// One talent on the wheel of the talent dialog: its icon (a lock while the
// talent is not learned), its level, a tap that explains what it gives, and
// the highlight the spin moves from node to node.
#include <string>

#include "engine/core/Component.h"
#include "game/core/GameTypes.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class TalentNode : public engine::Component {
public:
    static constexpr float kHighlightScale = 1.2f;

    ETalent talent = ETalent::STRENGTH;
    engine::Button* btnTalent = nullptr;
    std::string spBgNormal = "talent_bg";
    std::string spBgClick = "talent_bg_click";
    std::string spIconNormal;  // empty: "talent_icon_" + the talent's number
    std::string spIconLock = "talent_icon_lock";
    engine::Image* imgBg = nullptr;
    engine::Image* imgIcon = nullptr;
    engine::Text* txtLevel = nullptr;
    engine::GameObject* objLock = nullptr;

    // The stored level: the lock while not learned, else the icon and level + 1.
    void Show();
    // The bubble explaining the talent at its stored level.
    void OnClick();
    // The highlight (a scale above 1) or its end, eased over `time` seconds.
    void OnScale(float scale, float time);
    // Presents the level the upgrade already stored: Show, then the level pops.
    void OnUpgrade();

    [[nodiscard]] std::string IconLook() const;
    // The bubble's title and text for a talent worth `value`.
    [[nodiscard]] static std::string ToolTipTitle(ETalent talent);
    [[nodiscard]] static std::string ToolTipText(ETalent talent, float value);

protected:
    // Takes its parts from the template and wires its button.
    void Awake() override;
};

}  // namespace game
