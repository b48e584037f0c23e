#pragma once
// Switches the menu background that sits behind the views: one background
// object per kind, exactly one of them shown. The arcade background carries
// the "VS" animation of the pre-fight screen.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/SingletonMono.h"

namespace engine {
class GameObject;
}

namespace game {

class UI2DManager : public SingletonMono<UI2DManager> {
public:
    enum class UI2D : int { MENU = 0, ARCADE = 1, VERSUS = 2, SHOP = 3, SELECTMODE = 4 };
    // The children that are the backgrounds, in kind order.
    static constexpr const char* kKinds[] = {"Menu", "Arcade", "Versus", "Shop", "SelectMode"};
    // Under a background: the burst that the "VS" animation sweeps in.
    static constexpr const char* kVsBurst = "VsBurst";
    static constexpr float kVsSeconds = 0.6f;

    std::vector<engine::Ref<engine::GameObject>> UIList;  // by kind
    UI2D idUI = UI2D::MENU;

    // Remembers the kind and shows only its background.
    void ShowUI(UI2D kind);
    // Plays "VS" on the first clip player under the shown background; false
    // when there is none to play.
    bool PlayVS();

protected:
    // Takes the backgrounds by their names and gives each burst its "VS" animation.
    void Awake() override;
};

}  // namespace game
