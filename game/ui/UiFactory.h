#pragma once
// Small builders for interface trees made in code: an object with a rect
// transform placed in its parent, an image, a label. Screens are layout files
// under assets/ui; these are for what cannot be data (a generated tree).
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {
class Button;
class Image;
class Text;
class World;
}  // namespace engine

namespace game::ui {

// A child with a rect transform stretched over its parent (or a root when parent is null).
engine::GameObject& Stretched(engine::World& world, std::string name, engine::GameObject* parent);
// A child anchored at `anchor` (0..1 of the parent) at `position` with `size`, in canvas units.
engine::GameObject& Placed(engine::World& world, std::string name, engine::GameObject* parent, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size);
// A root object with a screen-overlay canvas of the given sorting order.
engine::GameObject& CanvasRoot(engine::World& world, std::string name, int sortingOrder);

engine::Image& AddImage(engine::GameObject& object, std::string look, engine::Color color = engine::Color::White());
engine::Text& AddText(engine::GameObject& object, std::string text, float fontSize,
                      engine::TextAlign align = engine::TextAlign::MiddleCenter,
                      engine::Color color = engine::Color::White());

}  // namespace game::ui
