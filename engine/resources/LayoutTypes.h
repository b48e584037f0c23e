#pragma once
// The component types a layout file may name: for each type name, a maker
// that adds the component to an object and the readers (and writers) of its
// fields. The engine's own components are registered when the registry is
// made; the game adds its components by their class names.
//
//   types.Register<Image>("Image")
//       .Field("look", &Image::look)
//       .Enum("fillMethod", &Image::fillMethod, {{"Horizontal", FillMethod::Horizontal}, ...});
//
// A field's reader gets the JSON value and the object the component is on,
// so a field may name another object of the tree by its path from there
// (resolved once the whole tree is built).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/serial/Json.h"

namespace engine {

// An object by path from `from`: "" is `from` itself, "A/B" a descendant,
// each leading "../" one step up.
[[nodiscard]] GameObject* FindRelative(const GameObject& from, std::string_view path);
// The path FindRelative takes from `from` to `to` (empty when they are one object).
[[nodiscard]] std::string RelativePath(const GameObject& from, const GameObject& to);

// How one kind of value is written in a layout file.
template <class V, class = void>
struct LayoutValue;  // no reader for this type: give the field a reader of its own

template <>
struct LayoutValue<bool> {
    static bool Read(const Json& j, bool& out);
    static Json Write(bool v) { return v; }
};
template <>
struct LayoutValue<int> {
    static bool Read(const Json& j, int& out);
    static Json Write(int v) { return v; }
};
template <>
struct LayoutValue<float> {
    static bool Read(const Json& j, float& out);
    static Json Write(float v);
};
template <>
struct LayoutValue<std::string> {
    static bool Read(const Json& j, std::string& out);
    static Json Write(const std::string& v) { return v; }
};
// [x, y]
template <>
struct LayoutValue<Vec2> {
    static bool Read(const Json& j, Vec2& out);
    static Json Write(Vec2 v);
};
// [x, y] or [x, y, z]
template <>
struct LayoutValue<Vec3> {
    static bool Read(const Json& j, Vec3& out);
    static Json Write(Vec3 v);
};
// [r, g, b] or [r, g, b, a] with 0..1 channels, or "#RRGGBB" / "#RRGGBBAA"
template <>
struct LayoutValue<Color> {
    static bool Read(const Json& j, Color& out);
    static Json Write(Color v);
};
template <>
struct LayoutValue<std::vector<std::string>> {
    static bool Read(const Json& j, std::vector<std::string>& out);
    static Json Write(const std::vector<std::string>& v) { return v; }
};

// What a field reader may ask while it reads: the object the component is on
// and a way to say what was wrong with the value.
class LayoutFieldReader {
public:
    explicit LayoutFieldReader(GameObject& object) : object_(object) {}
    [[nodiscard]] GameObject& object() const { return object_; }
    // Records why the value was refused (the loader reports it with the file and path).
    bool Fail(std::string reason) {
        error_ = std::move(reason);
        return false;
    }
    [[nodiscard]] const std::string& error() const { return error_; }

    // A path value naming another object of the tree, from this one.
    GameObject* Object(const Json& value) {
        if (!value.is_string()) {
            Fail("expected a path (a text)");
            return nullptr;
        }
        GameObject* found = FindRelative(object_, value.get<std::string>());
        if (found == nullptr) Fail("no object at \"" + value.get<std::string>() + "\"");
        return found;
    }
    template <class T>
    T* Component(const Json& value, std::string_view typeName) {
        GameObject* o = Object(value);
        if (o == nullptr) return nullptr;
        T* found = o->GetComponent<T>();
        if (found == nullptr) Fail("no " + std::string(typeName) + " at \"" + value.get<std::string>() + "\"");
        return found;
    }

private:
    GameObject& object_;
    std::string error_;
};

class LayoutTypes {
public:
    using Maker = std::function<Component&(GameObject&)>;
    // False when the value cannot be used (the reason given through the reader).
    using Reader = std::function<bool(Component&, const Json&, LayoutFieldReader&)>;
    using Writer = std::function<Json(const Component&)>;
    struct Field {
        Reader read;
        Writer write;
    };
    struct Type {
        std::string name;
        std::type_index type{typeid(void)};
        Maker make;
        std::map<std::string, Field, std::less<>> fields;
        std::vector<std::string> order;  // fields in registration order
    };

    // Registers the engine's components.
    LayoutTypes();

    template <class T>
    class Builder {
    public:
        explicit Builder(Type& type) : type_(type) {}

        // A field with a custom reader and writer.
        Builder& Field(std::string name, std::function<bool(T&, const Json&, LayoutFieldReader&)> read,
                       std::function<Json(const T&)> write) {
            Add(std::move(name),
                {[read](Component& c, const Json& j, LayoutFieldReader& r) { return read(static_cast<T&>(c), j, r); },
                 [write](const Component& c) { return write(static_cast<const T&>(c)); }});
            return *this;
        }
        // A data member read by its LayoutValue.
        template <class V, class C>
        Builder& Field(std::string name, V C::*member) {
            static_assert(std::is_base_of_v<C, T>);
            return Field(
                std::move(name),
                [member](T& t, const Json& j, LayoutFieldReader& r) {
                    if (LayoutValue<V>::Read(j, t.*member)) return true;
                    return r.Fail("unreadable value " + j.dump());
                },
                [member](const T& t) { return LayoutValue<V>::Write(t.*member); });
        }
        // An enumeration written by name.
        template <class E, class C>
        Builder& Enum(std::string name, E C::*member, std::vector<std::pair<std::string, E>> names) {
            static_assert(std::is_base_of_v<C, T> && std::is_enum_v<E>);
            return Field(
                std::move(name),
                [member, names](T& t, const Json& j, LayoutFieldReader& r) {
                    if (j.is_string()) {
                        for (const auto& [text, value] : names)
                            if (text == j.get<std::string>()) {
                                t.*member = value;
                                return true;
                            }
                    }
                    std::string known;
                    for (const auto& entry : names) known += (known.empty() ? "" : ", ") + entry.first;
                    return r.Fail("expected one of " + known + ", not " + j.dump());
                },
                [member, names](const T& t) {
                    for (const auto& [text, value] : names)
                        if (value == t.*member) return Json(text);
                    return Json();
                });
        }
        // Another object of the tree, or a component on it, by path: a `U*` or `Ref<U>` member.
        template <class M, class C>
        Builder& Reference(std::string name, M C::*member, std::string typeName) {
            static_assert(std::is_base_of_v<C, T>);
            using U = std::remove_pointer_t<decltype(Raw(std::declval<const M&>()))>;
            return Field(
                std::move(name),
                [member, typeName](T& t, const Json& j, LayoutFieldReader& r) {
                    U* found = Find<U>(j, r, typeName);
                    t.*member = found;
                    return found != nullptr;
                },
                [member](const T& t) { return PathTo(t, Raw(t.*member)); });
        }

    private:
        void Add(std::string name, LayoutTypes::Field field) {
            if (type_.fields.find(name) == type_.fields.end()) type_.order.push_back(name);
            type_.fields[std::move(name)] = std::move(field);
        }
        template <class U>
        static U* Raw(U* p) { return p; }
        template <class U>
        static U* Raw(const Ref<U>& p) { return p.get(); }
        template <class U>
        static U* Find(const Json& j, LayoutFieldReader& r, const std::string& typeName) {
            if constexpr (std::is_same_v<U, GameObject>) {
                return r.Object(j);
            } else {
                return r.template Component<U>(j, typeName);
            }
        }
        template <class U>
        static Json PathTo(const T& t, const U* target) {
            if (target == nullptr) return Json();
            if constexpr (std::is_same_v<U, GameObject>) {
                return RelativePath(t.gameObject(), *target);
            } else {
                return RelativePath(t.gameObject(), target->gameObject());
            }
        }
        Type& type_;
    };

    // Registers (or replaces) a type under its name. Default-constructible
    // types get the plain maker; others pass their own.
    template <class T>
    Builder<T> Register(std::string name, Maker make = nullptr) {
        static_assert(std::is_base_of_v<Component, T>);
        if (!make) {
            if constexpr (std::is_default_constructible_v<T>) {
                make = [](GameObject& o) -> Component& { return o.AddComponent<T>(); };
            }
        }
        Type& type = types_[name];
        type.name = name;
        type.type = std::type_index(typeid(T));
        type.make = std::move(make);
        names_[type.type] = name;
        return Builder<T>(type);
    }
    // Adds fields to a type already registered (a base class's fields to a subclass, for example).
    template <class T>
    Builder<T> Extend(std::string_view name) {
        return Builder<T>(types_.at(std::string(name)));
    }

    [[nodiscard]] const Type* Find(std::string_view name) const {
        auto it = types_.find(name);
        return it == types_.end() ? nullptr : &it->second;
    }
    // The registered name of a component's type (its most derived one), or empty.
    [[nodiscard]] std::string NameOf(const Component& component) const;
    [[nodiscard]] std::string NameOf(std::type_index type) const;
    [[nodiscard]] std::vector<std::string> Names() const;

    // The fields of a component, as a layout file would hold them (its "type" first).
    [[nodiscard]] Json Write(const Component& component) const;

private:
    std::map<std::string, Type, std::less<>> types_;
    std::map<std::type_index, std::string> names_;
};

// The engine's components, registered by LayoutTypes' constructor.
void RegisterEngineLayoutTypes(LayoutTypes& types);

}  // namespace engine
