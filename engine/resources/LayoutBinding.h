#pragma once
// Binding: a component takes the parts of its tree by path when it wakes.
//
//   void MessageDialog::Awake() {
//       engine::Bind(*this, msg, "Content/Msg");
//       engine::Button* ok = nullptr;
//       if (engine::Bind(*this, ok, "Content/BtnOk")) ok->onClick.AddListener([this] { OnBack(); });
//   }
//
// The path is taken from the component's object ("" is the object itself,
// "../" a step up); FindPart takes it from any object (a tree the component
// made itself). A part that is missing, or that lacks a component of the
// type asked for, is one log line naming the template and the path; the field
// stays empty and the screen still opens. A field already set (by code that
// built the tree itself) is left as it is.
#include <string>
#include <string_view>
#include <typeindex>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/resources/LayoutTypes.h"

namespace engine {

// Logs the line for a part that could not be bound from `from`.
// `objectFound`: something is at the path, only not of that type.
void ReportUnboundPart(const GameObject& from, std::string_view path, std::type_index type, bool objectFound);

// A part by path from an object, or null after the log line.
template <class T>
T* FindPart(const GameObject& from, std::string_view path) {
    GameObject* object = FindRelative(from, path);
    if constexpr (std::is_same_v<T, GameObject>) {
        if (object == nullptr) ReportUnboundPart(from, path, typeid(GameObject), false);
        return object;
    } else {
        T* part = object != nullptr ? object->GetComponent<T>() : nullptr;
        if (part == nullptr) ReportUnboundPart(from, path, typeid(T), object != nullptr);
        return part;
    }
}

// From the component's own object.
template <class T>
bool Bind(const Component& self, T*& field, std::string_view path) {
    if (field == nullptr) field = FindPart<T>(self.gameObject(), path);
    return field != nullptr;
}

template <class T>
bool Bind(const Component& self, Ref<T>& field, std::string_view path) {
    if (!field) field = FindPart<T>(self.gameObject(), path);
    return static_cast<bool>(field);
}

}  // namespace engine
