/*
 * Creates interface objects in the given world and fills in their components. Each builder returns
 * a reference to what it made, so a tree grows from the top: CanvasRoot first, Stretched or Placed
 * objects under it, then AddImage or AddText on those.
 */
#include "game/ui/UiFactory.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game::ui {

engine::GameObject& Stretched(engine::World& world, std::string name, engine::GameObject* parent) {
    auto& object = world.CreateObject(std::move(name), parent);
    object.AddComponent<engine::RectTransform>().Stretch();
    return object;
}

engine::GameObject& Placed(engine::World& world, std::string name, engine::GameObject* parent, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size) {
    auto& object = world.CreateObject(std::move(name), parent);
    object.AddComponent<engine::RectTransform>().Place(anchor, position, size);
    return object;
}

// No parent is passed, which makes the object a root. Its rect transform keeps its default layout,
// as only the sorting order is set here.
engine::GameObject& CanvasRoot(engine::World& world, std::string name, int sortingOrder) {
    auto& object = world.CreateObject(std::move(name));
    object.AddComponent<engine::RectTransform>();
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    return object;
}

// Adds a new image on each call without looking for an existing one, so call it once per object;
// AddText works the same way.
engine::Image& AddImage(engine::GameObject& object, std::string look, engine::Color color) {
    auto& image = object.AddComponent<engine::Image>();
    image.look = std::move(look);
    image.color = color;
    return image;
}

engine::Text& AddText(engine::GameObject& object, std::string text, float fontSize, engine::TextAlign align,
                      engine::Color color) {
    auto& label = object.AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.alignment = align;
    label.color = color;
    return label;
}

}  // namespace game::ui
