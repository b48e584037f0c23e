#pragma once
// What a player would see go wrong on a laid-out screen: widgets on top of
// each other, widgets past the screen's edge, and a screen shown over another
// one covering what the one below still shows.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/resources/LayoutInstance.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace screens_test {

// A label's size in the weight it is drawn in (bold runs wider), at `pixels`.
inline engine::Vec2 MeasureAsDrawn(engine::Renderer& renderer, const engine::Text& text, float pixels, float maxWidth) {
    return text.bold ? renderer.MeasureBoldText(text.text, pixels, text.richText, maxWidth)
                     : renderer.MeasureText(text.text, pixels, text.richText, maxWidth);
}

// Something a player sees or touches: a graphic on it or below it.
inline bool IsWidget(const engine::GameObject& object) {
    if (!object.activeInHierarchy() || object.GetComponent<engine::RectTransform>() == nullptr) return false;
    return object.GetComponentInChildren<engine::Graphic>() != nullptr;
}

// The layout file lets it lie over its siblings (a shade, a backdrop, a badge).
inline bool MayOverlap(const engine::GameObject& object) {
    const engine::LayoutInstance* layout = engine::LayoutInstance::Of(object);
    return layout != nullptr && layout->MayOverlap(object);
}

// In the units of their canvas, or on the screen (widgets of two canvases).
inline bool Overlap(const engine::GameObject& a, const engine::GameObject& b, bool onScreen = false) {
    const auto* ta = a.GetComponent<engine::RectTransform>();
    const auto* tb = b.GetComponent<engine::RectTransform>();
    const engine::Rect ra = onScreen ? ta->ScreenRect() : ta->WorldRect();
    const engine::Rect rb = onScreen ? tb->ScreenRect() : tb->WorldRect();
    const float w = std::min(ra.x + ra.width, rb.x + rb.width) - std::max(ra.x, rb.x);
    const float h = std::min(ra.y + ra.height, rb.y + rb.height) - std::max(ra.y, rb.y);
    return w > 1 && h > 1;
}

// No two sibling widgets overlap unless the layout says they may.
inline void CheckSiblings(const engine::GameObject& parent, const std::string& where, std::vector<std::string>& faults) {
    std::vector<const engine::GameObject*> widgets;
    for (const engine::GameObject* child : parent.children())
        if (IsWidget(*child) && !MayOverlap(*child)) widgets.push_back(child);
    for (std::size_t i = 0; i < widgets.size(); ++i)
        for (std::size_t j = i + 1; j < widgets.size(); ++j)
            if (Overlap(*widgets[i], *widgets[j]))
                faults.push_back(where + ": " + widgets[i]->Path() + " overlaps " + widgets[j]->Path());
    for (const engine::GameObject* child : parent.children())
        if (child->activeInHierarchy()) CheckSiblings(*child, where, faults);
}

// The part two screen rects share (empty when they do not meet).
inline engine::Rect Intersect(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// No widget reaches past the edges of the screen. What a RectMask2D clips
// away is not seen: a widget counts only by its part inside every mask above it.
inline void CheckOnScreen(const engine::GameObject& object, float width, float height, const std::string& where,
                          std::vector<std::string>& faults, const engine::Rect* clip = nullptr) {
    engine::Rect mask{};
    if (object.GetComponent<engine::RectMask2D>() != nullptr) {
        mask = object.GetComponent<engine::RectTransform>()->ScreenRect();
        if (clip != nullptr) mask = Intersect(mask, *clip);
        clip = &mask;
    }
    for (const engine::GameObject* child : object.children()) {
        if (!child->activeInHierarchy()) continue;
        if (IsWidget(*child) && child->GetComponent<engine::Graphic>() != nullptr) {
            engine::Rect r = child->GetComponent<engine::RectTransform>()->ScreenRect();
            if (clip != nullptr) r = Intersect(r, *clip);
            if (r.width > 0 && r.height > 0 &&
                (r.x < -1 || r.y < -1 || r.x + r.width > width + 1 || r.y + r.height > height + 1)) {
                faults.push_back(where + ": " + child->Path() + " reaches past the edge of the screen");
                continue;  // its children would only repeat it
            }
        }
        CheckOnScreen(*child, width, height, where, faults, clip);
    }
}

// The widgets a screen shows in their own place: not its shades and backdrops.
inline void PlacedWidgets(const engine::GameObject& object, std::vector<const engine::GameObject*>& out) {
    for (const engine::GameObject* child : object.children()) {
        if (!child->activeInHierarchy() || MayOverlap(*child)) continue;
        if (IsWidget(*child) && child->GetComponent<engine::Graphic>() != nullptr) {
            out.push_back(child);
            continue;  // what lies inside it is covered with it
        }
        PlacedWidgets(*child, out);
    }
}

// A screen shown over another one covers none of the widgets the one below
// still shows in their places (a top bar over the health bars, say).
inline void CheckCovers(const engine::GameObject& below, const engine::GameObject& above, const std::string& where,
                        std::vector<std::string>& faults) {
    std::vector<const engine::GameObject*> under;
    std::vector<const engine::GameObject*> over;
    PlacedWidgets(below, under);
    PlacedWidgets(above, over);
    for (const engine::GameObject* a : over)
        for (const engine::GameObject* b : under)
            if (Overlap(*a, *b, true)) faults.push_back(where + ": " + a->Path() + " is drawn over " + b->Path());
}

}  // namespace screens_test
