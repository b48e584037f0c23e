#pragma once
// The fields every dialog and view takes from its layout file (their labels
// to localise, the objects shown with the doubled-reward offer, the textures
// to release), for the folders that register their own screens.
#include <vector>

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
