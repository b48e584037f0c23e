// The engine's components as a layout file names them, with their fields.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/fx/ParticleGraphic.h"
#include "engine/fx/ScalePulse.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/LayoutTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

// Names a layout file may use for Text's "alignment" and for "childAlignment" of the layout
// groups. Both fields share this table, so a renamed entry breaks files that use either one. The
// table is filled during static initialization, so registration has to run after that, for example
// from code reached through main.
const std::vector<std::pair<std::string, TextAlign>> kAlignments = {
    {"UpperLeft", TextAlign::UpperLeft},       {"UpperCenter", TextAlign::UpperCenter},
    {"UpperRight", TextAlign::UpperRight},     {"MiddleLeft", TextAlign::MiddleLeft},
    {"MiddleCenter", TextAlign::MiddleCenter}, {"MiddleRight", TextAlign::MiddleRight},
    {"LowerLeft", TextAlign::LowerLeft},       {"LowerCenter", TextAlign::LowerCenter},
    {"LowerRight", TextAlign::LowerRight}};
// Shared by Image and SpriteRenderer, so "fillMethod" accepts the same names on a UI image and on
// a world sprite.
const std::vector<std::pair<std::string, FillMethod>> kFillMethods = {
    {"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial360", FillMethod::Radial360}};

// Adds the fields a type inherits from Graphic, so T has to derive from it. The builder comes by
// value and callers go on using their own copy, so both copies have to describe the same
// registered type.
template <class T>
void GraphicFields(LayoutTypes::Builder<T> b) {
    b.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

// Adds what Button and Toggle share through Selectable. Most entries bind a data member directly;
// "interactable" needs a pair of functions because it is reached through SetInteractable() and
// interactable().
template <class T>
void SelectableFields(LayoutTypes::Builder<T> b) {
    b.Field(
         "interactable",
         [](T& s, const Json& j, LayoutFieldReader& r) {
             // The starting value never reaches the component: a value that is not a boolean
             // returns through Fail before the setter runs, so the control keeps the state it had.
             // The text given to Fail is what ReadFields in Layout.cpp prints after the type and
             // field name.
             bool on = true;
             if (!LayoutValue<bool>::Read(j, on)) return r.Fail("expected true or false");
             s.SetInteractable(on);
             return true;
         },
         [](const T& s) { return Json(s.interactable()); })
        .Reference("targetGraphic", &Selectable::targetGraphic, "Graphic")
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor);
}

// Adds the fields common to the line groups and the grid. Padding has its own reader because it is
// a JSON object with named sides rather than a single value.
template <class T>
void LayoutGroupFields(LayoutTypes::Builder<T> b) {
    b.Field(
         "padding",
         [](T& g, const Json& j, LayoutFieldReader& r) {
             if (!j.is_object()) return r.Fail("expected {\"left\", \"right\", \"top\", \"bottom\"}");
             // Starts from a default RectPadding, not from the group's present one. With {"left":
             // 8} the left side becomes 8 and the other three take the RectPadding defaults,
             // whatever the group held before.
             RectPadding p;
             for (const auto& [side, value] : j.items()) {
                 // Maps the side's name to the float it fills, with null for a name that is none
                 // of the four.
                 float* at = side == "left"     ? &p.left
                             : side == "right"  ? &p.right
                             : side == "top"    ? &p.top
                             : side == "bottom" ? &p.bottom
                                                : nullptr;
                 // The null test comes first, so an unknown side is never read through the
                 // pointer. One bad side rejects the whole padding: {"left": 8, "middle": 2} fails
                 // on "middle" and the 8 is dropped with it.
                 if (at == nullptr || !LayoutValue<float>::Read(value, *at))
                     return r.Fail("unreadable padding \"" + side + "\"");
             }
             // Assigned only once every given side has been read, so a failure above leaves the
             // group's padding untouched instead of half changed.
             g.padding = p;
             return true;
         },
         [](const T& g) {
             // Writes all four sides, even those the file left out, under the same names the
             // reader accepts.
             return Json{{"left", LayoutValue<float>::Write(g.padding.left)},
                         {"right", LayoutValue<float>::Write(g.padding.right)},
                         {"top", LayoutValue<float>::Write(g.padding.top)},
                         {"bottom", LayoutValue<float>::Write(g.padding.bottom)}};
         })
        .Enum("childAlignment", &LayoutGroup::childAlignment, kAlignments);
}

// Extends LayoutGroupFields with the members of HorizontalOrVerticalLayoutGroup. GridLayoutGroup
// has its own "spacing" member and so calls LayoutGroupFields directly instead of this.
template <class T>
void LineGroupFields(LayoutTypes::Builder<T> b) {
    LayoutGroupFields(b);
    b.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
}

// For types derived from WorldDrawable. The layer is bound as plain text, not through Enum, so no
// list of permitted layer names is given here.
template <class T>
void SortingFields(LayoutTypes::Builder<T> b) {
    b.Field("sortingLayer", &WorldDrawable::sortingLayer).Field("sortingOrder", &WorldDrawable::sortingOrder);
}

// Shared by SkeletonGraphic and SkeletonAnimation. It names no common base class: T only has to
// offer Load() and skeletonPath().
template <class T>
void SkeletonPath(LayoutTypes::Builder<T> b) {
    b.Field(
        "skeleton",
        [](T& s, const Json& j, LayoutFieldReader& r) {
            if (!j.is_string()) return r.Fail("expected a skeleton path");
            // Unlike the plain member fields, this one acts at once: reading "skeleton" calls Load
            // while the component's fields are still being filled. Only the JSON type is checked
            // before the call.
            s.Load(j.get<std::string>());
            return true;
        },
        [](const T& s) { return s.skeletonPath().empty() ? Json() : Json(s.skeletonPath()); });
}

// Registers the UI types. The text given to Register is what a layout file writes as "type", and
// each field's text is its key there, so both are part of the file format: changing one makes
// existing files report an unknown type or field.
void RegisterInterface(LayoutTypes& types) {
    types.Register<Canvas>("Canvas")
        .Enum("renderMode", &Canvas::renderMode,
              {{"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay},
               {"ScreenSpaceCamera", CanvasRenderMode::ScreenSpaceCamera}})
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Enum("scaleMode", &Canvas::scaleMode,
              {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
               {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}})
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("constantScaleFactor", &Canvas::constantScaleFactor);
    // Here "interactable" is a plain member of CanvasGroup, so it is bound directly and needs no
    // setter as in SelectableFields.
    types.Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);

    // The builder is kept in a variable because the helper functions return nothing, so a chain
    // cannot continue through them. The types below that mix shared and own fields follow the same
    // pattern.
    auto image = types.Register<Image>("Image");
    GraphicFields(image);
    image.Field("look", &Image::look)
        .Field("fillAmount", &Image::fillAmount)
        .Enum("fillMethod", &Image::fillMethod, kFillMethods)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("grey", &Image::grey);

    auto text = types.Register<Text>("Text");
    GraphicFields(text);
    // The order of these calls does not decide the order of reading: ReadFields in Layout.cpp
    // walks the keys of the JSON and looks each one up here.
    text.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Enum("alignment", &Text::alignment, kAlignments)
        .Field("richText", &Text::richText)
        .Field("wrap", &Text::wrap)
        .Field("bold", &Text::bold)
        .Field("bestFit", &Text::bestFit)
        .Field("minFontSize", &Text::minFontSize)
        .Field("maxFontSize", &Text::maxFontSize);

    // Button adds no fields of its own, so its builder goes straight into the helper.
    SelectableFields(types.Register<Button>("Button"));
    auto toggle = types.Register<Toggle>("Toggle");
    SelectableFields(toggle);
    toggle
        .Field(
            "isOn",
            [](Toggle& t, const Json& j, LayoutFieldReader& r) {
                bool on = false;
                if (!LayoutValue<bool>::Read(j, on)) return r.Fail("expected true or false");
                // State that comes from a file is not a change made by the user, hence the setter
                // without notification. As with "interactable", an unreadable value returns
                // earlier and leaves the state alone.
                t.SetIsOnWithoutNotify(on);
                return true;
            },
            [](const Toggle& t) { return Json(t.isOn()); })
        .Reference("graphic", &Toggle::graphic, "Graphic")
        .Field(
            "group",
            [](Toggle& t, const Json& j, LayoutFieldReader& r) {
                // Finds the ToggleGroup from a path that starts at the toggle's object. The group
                // may sit anywhere in the tree, even on an object listed later in the file,
                // because fields are read only after the whole tree exists.
                ToggleGroup* group = r.Component<ToggleGroup>(j, "ToggleGroup");
                // Returning false makes ReadFields log the field, and the toggle keeps the group
                // it had.
                if (group == nullptr) return false;
                t.SetGroup(group);
                return true;
            },
            [](const Toggle& t) {
                // Writes the path from the toggle's object to the group's object, the same
                // direction in which the reader resolves it. A toggle without a group gives JSON
                // null.
                return t.group() != nullptr ? Json(RelativePath(t.gameObject(), t.group()->gameObject())) : Json();
            });
    // The group does not list its toggles; membership is stated on each toggle through its "group"
    // field.
    types.Register<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);

    // The two line groups differ only in type and name here, so a field added to LineGroupFields
    // reaches both.
    LineGroupFields(types.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup"));
    LineGroupFields(types.Register<VerticalLayoutGroup>("VerticalLayoutGroup"));
    auto grid = types.Register<GridLayoutGroup>("GridLayoutGroup");
    LayoutGroupFields(grid);
    grid.Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Enum("startAxis", &GridLayoutGroup::startAxis,
              {{"Horizontal", GridStartAxis::Horizontal}, {"Vertical", GridStartAxis::Vertical}})
        .Enum("constraint", &GridLayoutGroup::constraint,
              {{"Flexible", GridConstraint::Flexible},
               {"FixedColumnCount", GridConstraint::FixedColumnCount},
               {"FixedRowCount", GridConstraint::FixedRowCount}})
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
    types.Register<LayoutElement>("LayoutElement")
        .Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight);
    // One table for both axes, so horizontalFit and verticalFit accept the same names.
    const std::vector<std::pair<std::string, FitMode>> fits = {{"Unconstrained", FitMode::Unconstrained},
                                                               {"PreferredSize", FitMode::PreferredSize}};
    types.Register<ContentSizeFitter>("ContentSizeFitter")
        .Enum("horizontalFit", &ContentSizeFitter::horizontalFit, fits)
        .Enum("verticalFit", &ContentSizeFitter::verticalFit, fits);
    // "content" and "viewport" are paths to other objects, which must carry a RectTransform. In a
    // layout file an object gets one from its "rect" key.
    types.Register<ScrollRect>("ScrollRect")
        .Reference("content", &ScrollRect::content, "RectTransform")
        .Reference("viewport", &ScrollRect::viewport, "RectTransform")
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Enum("movementType", &ScrollRect::movementType,
              {{"Unrestricted", ScrollMovement::Unrestricted},
               {"Elastic", ScrollMovement::Elastic},
               {"Clamped", ScrollMovement::Clamped}})
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("wheelScrolling", &ScrollRect::wheelScrolling)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Field("snapToItems", &ScrollRect::snapToItems)
        .Field("snapDuration", &ScrollRect::snapDuration);
    types.Register<Mask>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic);
    // It has no fields to set but still has to be registered, or a file that names it would get an
    // unknown component type report and no mask.
    types.Register<RectMask2D>("RectMask2D");

    // The skeleton figure for the UI: it takes the Graphic fields, while SkeletonAnimation below
    // takes the sorting fields of world drawables.
    auto figure = types.Register<SkeletonGraphic>("SkeletonGraphic");
    GraphicFields(figure);
    SkeletonPath(figure);
    figure.Field("timeScale", &SkeletonGraphic::timeScale)
        .Field("useUnscaledTime", &SkeletonGraphic::useUnscaledTime)
        .Field("flipX", &SkeletonGraphic::flipX);
}

// Registers the types used in world space, with their sorting fields where they are drawn, and
// also ParticleGraphic, which is a Graphic.
void RegisterWorld(LayoutTypes& types) {
    auto sprite = types.Register<SpriteRenderer>("SpriteRenderer");
    SortingFields(sprite);
    // "color" is bound to SpriteRenderer's own member: a sprite is a WorldDrawable, so
    // GraphicFields does not apply to it.
    sprite.Field("look", &SpriteRenderer::look)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("size", &SpriteRenderer::size)
        .Field("grey", &SpriteRenderer::grey)
        .Field("textureOffset", &SpriteRenderer::textureOffset)
        .Field("textureScale", &SpriteRenderer::textureScale)
        .Field("fillAmount", &SpriteRenderer::fillAmount)
        .Enum("fillMethod", &SpriteRenderer::fillMethod, kFillMethods)
        .Field("fillOrigin", &SpriteRenderer::fillOrigin);
    // "offset" and "isTrigger" live in the Collider2D base but are listed for both collider types,
    // as a field is looked up on the concrete type named in the file. A new shared collider field
    // has to be added in both places.
    types.Register<BoxCollider2D>("BoxCollider2D")
        .Field("offset", &Collider2D::offset)
        .Field("isTrigger", &Collider2D::isTrigger)
        .Field("size", &BoxCollider2D::size);
    types.Register<CircleCollider2D>("CircleCollider2D")
        .Field("offset", &Collider2D::offset)
        .Field("isTrigger", &Collider2D::isTrigger)
        .Field("radius", &CircleCollider2D::radius);

    types.Register<ScalePulse>("ScalePulse")
        .Field("amplitude", &ScalePulse::amplitude)
        .Field("period", &ScalePulse::period)
        .Field("useUnscaledTime", &ScalePulse::useUnscaledTime);
    auto particles = types.Register<ParticleEmitter>("ParticleEmitter");
    SortingFields(particles);
    // These values are in place before the emitter is first enabled, provided the build runs with
    // the lifecycle held back as Layout::Build asks. "playOnEnable" depends on that.
    particles.Field("burstCount", &ParticleEmitter::burstCount)
        .Field("ratePerSecond", &ParticleEmitter::ratePerSecond)
        .Field("duration", &ParticleEmitter::duration)
        .Field("playOnEnable", &ParticleEmitter::playOnEnable)
        .Field("maxParticles", &ParticleEmitter::maxParticles)
        .Field("radius", &ParticleEmitter::radius)
        .Field("lifetime", &ParticleEmitter::lifetime)
        .Field("lifetimeSpread", &ParticleEmitter::lifetimeSpread)
        .Field("speed", &ParticleEmitter::speed)
        .Field("speedSpread", &ParticleEmitter::speedSpread)
        .Field("angle", &ParticleEmitter::angle)
        .Field("spreadAngle", &ParticleEmitter::spreadAngle)
        .Field("startSize", &ParticleEmitter::startSize)
        .Field("endSize", &ParticleEmitter::endSize)
        .Field("startColor", &ParticleEmitter::startColor)
        .Field("endColor", &ParticleEmitter::endColor)
        .Field("gravity", &ParticleEmitter::gravity)
        .Field("worldSpace", &ParticleEmitter::worldSpace)
        .Field("useUnscaledTime", &ParticleEmitter::useUnscaledTime)
        .Field("look", &ParticleEmitter::look)
        .Field("randomStream", &ParticleEmitter::randomStream);
    auto particleGraphic = types.Register<ParticleGraphic>("ParticleGraphic");
    GraphicFields(particleGraphic);

    auto skeleton = types.Register<SkeletonAnimation>("SkeletonAnimation");
    SortingFields(skeleton);
    SkeletonPath(skeleton);
    skeleton.Field("timeScale", &SkeletonAnimation::timeScale)
        .Field("useUnscaledTime", &SkeletonAnimation::useUnscaledTime)
        .Field("afterImageCount", &SkeletonAnimation::afterImageCount)
        .Field("afterImageInterval", &SkeletonAnimation::afterImageInterval);
}

}  // namespace

// The only function here visible to other files. Run it on the registry that the World hands out
// as its LayoutTypes service before building any layout, or the builder finds none of these types.
// The two halves register different names, so their order does not matter.
void RegisterEngineLayoutTypes(LayoutTypes& types) {
    RegisterInterface(types);
    RegisterWorld(types);
}

}  // namespace engine
