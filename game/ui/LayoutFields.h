#pragma once
// The fields every dialog and view takes from its layout file (their labels
// to localise, the objects shown with the doubled-reward offer, the textures
// to release), for the folders that register their own screens.
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include "engine/resources/LayoutTypes.h"
#include "game/core/LocalizeMono.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/View.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

// A list of labels; a label that cannot be used is left out, the others kept.
bool ReadLocalizeMonos(std::vector<LocalizeMono>& out, const engine::Json& j, engine::LayoutFieldReader& r);
engine::Json WriteLocalizeMonos(const engine::Component& owner, const std::vector<LocalizeMono>& labels);
// A list of objects of the tree by path.
bool ReadObjects(std::vector<engine::GameObject*>& out, const engine::Json& j, engine::LayoutFieldReader& r);
engine::Json WriteObjects(const engine::Component& owner, const std::vector<engine::GameObject*>& objects);

// A list of parts by path, each an object with a `T` (or the objects themselves).
template <class T>
bool ReadParts(std::vector<T*>& out, const engine::Json& j, engine::LayoutFieldReader& r, std::string_view typeName) {
    if (!j.is_array()) return r.Fail("expected a list of paths");
    std::vector<T*> parts;
    for (const engine::Json& path : j) {
        T* part = nullptr;
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            part = r.Object(path);
        } else if constexpr (std::is_same_v<T, engine::RectTransform>) {
            // A widget laid out by its parent's layout group may come without a
            // rect of its own yet; its graphic would give it one when it wakes.
            if (engine::GameObject* o = r.Object(path)) {
                part = o->GetComponent<engine::RectTransform>();
                if (part == nullptr) part = &o->AddComponent<engine::RectTransform>();
            }
        } else {
            part = r.template Component<T>(path, typeName);
        }
        if (part == nullptr) return false;
        parts.push_back(part);
    }
    out = std::move(parts);
    return true;
}

template <class T>
engine::Json WriteParts(const engine::Component& owner, const std::vector<T*>& parts) {
    engine::Json list = engine::Json::array();
    for (const T* part : parts) {
        if (part == nullptr) {
            list.push_back(std::string());
        } else if constexpr (std::is_same_v<T, engine::GameObject>) {
            list.push_back(engine::RelativePath(owner.gameObject(), *part));
        } else {
            list.push_back(engine::RelativePath(owner.gameObject(), part->gameObject()));
        }
    }
    return list;
}

template <class C, class T>
void PartsField(engine::LayoutTypes::Builder<C> b, const char* name, std::vector<T*> C::*member, const char* typeName) {
    b.Field(
        name, [member, typeName](C& c, const engine::Json& j, engine::LayoutFieldReader& r) { return ReadParts(c.*member, j, r, typeName); },
        [member](const C& c) { return WriteParts(c, c.*member); });
}

template <class T>
void DialogFields(engine::LayoutTypes::Builder<T> b) {
    b.Field(
         "localizeMonos", [](T& d, const engine::Json& j, engine::LayoutFieldReader& r) { return ReadLocalizeMonos(d.localizeMonos, j, r); },
         [](const T& d) { return WriteLocalizeMonos(d, d.localizeMonos); })
        .Field("isSkipDevice", &BaseDialog::isSkipDevice)
        .Field("texturesUnloadWhenDestroy", &BaseDialog::texturesUnloadWhenDestroy);
}

template <class T>
void ViewFields(engine::LayoutTypes::Builder<T> b) {
    b.Field(
         "localizeMonos", [](T& v, const engine::Json& j, engine::LayoutFieldReader& r) { return ReadLocalizeMonos(v.localizeMonos, j, r); },
         [](const T& v) { return WriteLocalizeMonos(v, v.localizeMonos); })
        .Field(
            "objX2", [](T& v, const engine::Json& j, engine::LayoutFieldReader& r) { return ReadObjects(v.objX2, j, r); },
            [](const T& v) { return WriteObjects(v, v.objX2); })
        .Field("texturesUnloadWhenDestroy", &View::texturesUnloadWhenDestroy);
}

}  // namespace game
