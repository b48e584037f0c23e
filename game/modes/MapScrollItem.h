#pragma once
// One chapter card of the chapter view: open (its art in colour, its
// progress shown) or locked (tinted, with the lock marker).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class MapScrollItem : public engine::Component {
public:
    int mapId = 0;  // the chapter, 0-based
    engine::Image* imgIcon = nullptr;
    engine::GameObject* objSelect = nullptr;
    engine::GameObject* objLock = nullptr;
    engine::Text* txtProgress = nullptr;
    engine::Image* imgInfo = nullptr;
    engine::Color colorDf = engine::Color::White();
    engine::Color colorLocked{0.35f, 0.35f, 0.38f, 1.0f};

    [[nodiscard]] bool isLocked() const { return isLocked_; }
    // Open: the art in its own colours, the info panel shown, the progress
    // text set when `progress` is not empty.
    void Show(const std::string& progress);
    // Locked: the lock marker shown, the art tinted, the info panel hidden.
    void ShowLock();

protected:
    // Takes the art, the markers, the info panel and the progress text from the template.
    void Awake() override;

private:
    bool isLocked_ = false;
};

}  // namespace game
