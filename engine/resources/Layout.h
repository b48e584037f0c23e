#pragma once
// A layout file: an object tree as data, loaded as a template by its resource
// path ("ui/Popup/MessageDialog" is assets/ui/Popup/MessageDialog.json). A
// template registered in code under the same path wins over the file.
//
// An object:
//   "name"        text, required
//   "active"      false: built inactive (default true)
//   "tag"         text (default "Untagged")
//   "layer"       integer (default 0)
//   "mayOverlap"  true: this object may overlap its siblings on purpose
//                 (a shade under a panel); sibling widgets otherwise must not
//   "rect"        gives the object a RectTransform (no "rect": none), keys:
//                   "stretch": true     fill the parent (anchors [0,0]..[1,1], no offsets)
//                   "anchor": [x, y]    anchors and pivot at one point of the parent
//                   "anchorMin", "anchorMax", "pivot": [x, y]
//                   "position": [x, y]  anchored position (default [0, 0])
//                   "size": [w, h]      size delta (the whole size for point anchors)
//                   "offsetMin", "offsetMax": [x, y]  corners from the anchors
//   "transform"   {"position": [x, y(, z)], "rotation": degrees, "scale": [x, y(, z)]}, local
//   "components"  [{"type": NAME, FIELD: value, ...}, ...], in order
//   "children"    [object, ...], in sibling order
//
// Values: numbers, true/false, texts; [x, y] pairs; colours [r, g, b(, a)] in
// 0..1 or "#RRGGBB(AA)"; enumerations by name ("MiddleCenter"); a field that
// names another object of the tree takes its path from the component's object
// ("Content/Label", "" for the object itself, "../" for a step up).
//
// Engine component types and their fields (the game adds its own types by
// class name, see the game's layout type registration):
//   Canvas: renderMode, sortingOrder, overrideSorting, scaleMode, referenceResolution,
//           matchWidthOrHeight, constantScaleFactor
//   CanvasGroup: alpha, interactable, blocksRaycasts, ignoreParentGroups
//   Image: color, raycastTarget, look, fillAmount, fillMethod, fillOrigin, grey
//   Text: color, raycastTarget, text, fontSize, alignment, richText, wrap, bold, bestFit,
//         minFontSize, maxFontSize
//   Button: interactable, targetGraphic, normalColor, pressedColor, disabledColor
//   Toggle: the Button fields, isOn, graphic, group
//   ToggleGroup: allowSwitchOff
//   HorizontalLayoutGroup, VerticalLayoutGroup: padding {left, right, top, bottom},
//         childAlignment, spacing, childControlWidth, childControlHeight,
//         childForceExpandWidth, childForceExpandHeight
//   GridLayoutGroup: padding, childAlignment, cellSize, spacing, startAxis, constraint,
//         constraintCount
//   LayoutElement: ignoreLayout, preferredWidth, preferredHeight, flexibleWidth, flexibleHeight
//   ContentSizeFitter: horizontalFit, verticalFit
//   ScrollRect: content, viewport, horizontal, vertical, movementType, elasticity, inertia,
//         decelerationRate, wheelScrolling, scrollSensitivity, snapToItems, snapDuration
//   Mask: showMaskGraphic            RectMask2D: (none)
//   SkeletonGraphic: color, raycastTarget, skeleton, timeScale, useUnscaledTime, flipX
//   SpriteRenderer: sortingLayer, sortingOrder, look, color, flipX, flipY, size, grey,
//         textureOffset, textureScale, fillAmount, fillMethod, fillOrigin
//   BoxCollider2D: offset, isTrigger, size      CircleCollider2D: offset, isTrigger, radius
//   ParticleEmitter: sortingLayer, sortingOrder, burstCount, ratePerSecond, duration,
//         playOnEnable, maxParticles, radius, lifetime, lifetimeSpread, speed, speedSpread,
//         angle, spreadAngle, startSize, endSize, startColor, endColor, gravity, worldSpace,
//         useUnscaledTime, look, randomStream
//   ScalePulse: amplitude, period, useUnscaledTime
//   SkeletonAnimation: sortingLayer, sortingOrder, skeleton, timeScale, useUnscaledTime,
//         afterImageCount, afterImageInterval
//
// Behaviour stays in code: a component takes its parts by path when it wakes
// (see LayoutBinding.h) and wires its buttons there; data never names an action.
//
// Bad data never stops a screen: an unknown key, component type or field, or
// a value that cannot be read, is one log line "[Layout] FILE: OBJECT/PATH: ..."
// and is skipped. Malformed JSON is one line "[Layout] FILE:LINE: ..." and the
// template counts as missing.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Template.h"
#include "engine/serial/Json.h"

namespace engine {

class GameObject;
class World;

class Layout {
public:
    // Null (after one log line naming the file and the line) when the text is
    // not well-formed JSON or its root is not an object.
    [[nodiscard]] static std::shared_ptr<const Layout> Parse(std::string path, std::string_view text);

    [[nodiscard]] const std::string& path() const { return path_; }
    // The file as named in log lines: the resource path with ".json".
    [[nodiscard]] std::string file() const { return path_ + ".json"; }
    [[nodiscard]] const Json& json() const { return json_; }

    // Builds the tree with the World's layout types. Call with the lifecycle
    // held back (World::Instantiate does), so components wake on a whole tree.
    GameObject& Build(World& world) const;
    // A template whose builder is this layout.
    [[nodiscard]] static std::shared_ptr<const Template> AsTemplate(std::shared_ptr<const Layout> layout);

private:
    Layout(std::string path, Json json) : path_(std::move(path)), json_(std::move(json)) {}
    std::string path_;
    Json json_;
};

}  // namespace engine
