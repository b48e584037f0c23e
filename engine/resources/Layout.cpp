/*
 * Turns JSON text into a reusable layout and, on demand, into a tree of game objects. Parsing
 * happens once and keeps the JSON document; each build runs a fresh Builder over it, which creates
 * objects and components from the root down, then reads the component fields, then switches off
 * the objects marked inactive. The waiting fields are held as pointers into the JSON, so the
 * layout must stay alive and unchanged during a build. Faults in the data are logged with the
 * object's path and the build goes on; malformed JSON or a root that is not an object yields no
 * layout at all.
 */
#include "engine/resources/Layout.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/LayoutInstance.h"
#include "engine/resources/LayoutTypes.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Used only to report unknown keys. A key newly handled in Node has to be added here too, or it
// would work and still be logged as unknown.
constexpr std::string_view kObjectKeys[] = {"name",      "active",     "tag",        "layer",   "mayOverlap",
                                            "rect",      "transform",  "components", "children"};
constexpr std::string_view kRectKeys[] = {"stretch", "anchor",   "anchorMin", "anchorMax",
                                          "pivot",   "position", "size",      "offsetMin", "offsetMax"};
constexpr std::string_view kTransformKeys[] = {"position", "rotation", "scale"};

template <std::size_t N>
bool Known(std::string_view key, const std::string_view (&keys)[N]) {
    return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

// One build of one layout: what has been made, what is left to read.
class Builder {
public:
    Builder(World& world, const Layout& layout) : world_(world), types_(world.Service<LayoutTypes>()), layout_(layout) {}

    GameObject& Build() {
        LayoutInstance* instance = nullptr;
        GameObject& root = Node(layout_.json(), nullptr, "", &instance);
        // Fields last: a field may name any object of the tree.
        for (const Pending& p : pending_) ReadFields(p);
        // Left until after the fields, so components are created and filled while their objects
        // are still active.
        for (GameObject* o : inactive_) o->SetActive(false);
        return root;
    }

private:
    // A component already made whose fields are still unread. json points to its entry in the
    // layout's document, object is where its relative paths start, and path serves the log lines.
    struct Pending {
        Component* component;
        const LayoutTypes::Type* type;
        const Json* json;
        GameObject* object;
        std::string path;
    };

    void Report(const std::string& objectPath, const std::string& what) const {
        LogError("[Layout] " + layout_.file() + ": " + (objectPath.empty() ? std::string("(root)") : objectPath) +
                 ": " + what);
    }

    // Creates one object and, by recursion, everything below it. Paths join names with slashes
    // from the root down, as in "Dialog/Panel/Title".
    GameObject& Node(const Json& j, GameObject* parent, const std::string& parentPath, LayoutInstance** instance) {
        std::string name = "GameObject";
        if (j.is_object() && j.contains("name") && j["name"].is_string()) name = j["name"].get<std::string>();
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        // Created before the JSON is checked, so even a broken entry yields an object and keeps
        // its place among its siblings. A child written as 5 becomes an empty object named
        // "GameObject", with a log line.
        GameObject& object = world_.CreateObject(name, parent);
        if (parent == nullptr) {
            *instance = &object.AddComponent<LayoutInstance>();
            (*instance)->path = layout_.path();
        }
        if (!j.is_object()) {
            Report(path, "an object must be a JSON object, not " + j.dump());
            return object;
        }
        if (!j.contains("name") || !j["name"].is_string()) Report(path, "an object needs a \"name\" text");
        for (const auto& [key, value] : j.items())
            if (!Known(key, kObjectKeys)) Report(path, "unknown key \"" + key + "\"");

        if (auto it = j.find("tag"); it != j.end()) {
            if (it->is_string()) object.SetTag(it->get<std::string>());
            else Report(path, "\"tag\" must be a text");
        }
        if (auto it = j.find("layer"); it != j.end()) {
            int layer = 0;
            if (LayoutValue<int>::Read(*it, layer)) object.SetLayer(layer);
            else Report(path, "\"layer\" must be an integer");
        }
        if (auto it = j.find("active"); it != j.end()) {
            bool active = true;
            if (!LayoutValue<bool>::Read(*it, active)) Report(path, "\"active\" must be true or false");
            else if (!active) inactive_.push_back(&object);
        }
        if (auto it = j.find("mayOverlap"); it != j.end()) {
            bool may = false;
            if (!LayoutValue<bool>::Read(*it, may)) Report(path, "\"mayOverlap\" must be true or false");
            else if (may) Root(object).mayOverlap.emplace_back(&object);
        }
        if (auto it = j.find("transform"); it != j.end()) Transform(*it, object, path);
        // The RectTransform is added before the listed components, so it is already on the object
        // when they are made.
        if (auto it = j.find("rect"); it != j.end()) Rect(*it, object, path);
        if (auto it = j.find("components"); it != j.end()) Components(*it, object, path);
        if (auto it = j.find("children"); it != j.end()) {
            if (!it->is_array()) {
                Report(path, "\"children\" must be an array");
            } else {
                for (const Json& child : *it) Node(child, &object, path, instance);
            }
        }
        return object;
    }

    // Relies on the root having received its LayoutInstance right after creation, before any
    // lookup. The const_cast is allowed because Node created that instance as a non-const object.
    static LayoutInstance& Root(GameObject& object) {
        return *const_cast<LayoutInstance*>(LayoutInstance::Of(object));
    }

    void Transform(const Json& j, GameObject& object, const std::string& path) const {
        if (!j.is_object()) {
            Report(path, "\"transform\" must be an object");
            return;
        }
        // Qualified because inside this class the plain name Transform means the member function.
        engine::Transform& t = object.transform();
        for (const auto& [key, value] : j.items()) {
            bool ok = true;
            if (key == "position") {
                ok = LayoutValue<Vec3>::Read(value, t.localPosition);
            } else if (key == "rotation") {
                ok = LayoutValue<float>::Read(value, t.localRotationZ);
            } else if (key == "scale") {
                // Read into a local so that a failed read leaves the object's scale alone. For a
                // pair the z is then set to 1: [2, 3] gives (2, 3, 1), which avoids flattening the
                // object along z.
                Vec3 scale{1, 1, 1};
                ok = LayoutValue<Vec3>::Read(value, scale);
                if (ok && value.size() == 2) scale.z = 1;
                if (ok) t.localScale = scale;
            } else {
                Report(path, "unknown transform key \"" + key + "\"");
                continue;
            }
            if (!ok) Report(path, "unreadable transform \"" + key + "\": " + value.dump());
        }
    }

    void Rect(const Json& j, GameObject& object, const std::string& path) const {
        if (!j.is_object()) {
            Report(path, "\"rect\" must be an object");
            return;
        }
        for (const auto& [key, value] : j.items())
            if (!Known(key, kRectKeys)) Report(path, "unknown rect key \"" + key + "\"");
        // Leaves the optional empty both when the key is absent and when its value is unreadable,
        // so a bad value is logged and then treated as not given.
        auto vec = [&](const char* key, std::optional<Vec2>& out) {
            auto it = j.find(key);
            if (it == j.end()) return;
            Vec2 v;
            if (LayoutValue<Vec2>::Read(*it, v)) out = v;
            else Report(path, std::string("unreadable rect \"") + key + "\": " + it->dump());
        };
        std::optional<Vec2> anchor, anchorMin, anchorMax, pivot, position, size, offsetMin, offsetMax;
        vec("anchor", anchor);
        vec("anchorMin", anchorMin);
        vec("anchorMax", anchorMax);
        vec("pivot", pivot);
        vec("position", position);
        vec("size", size);
        vec("offsetMin", offsetMin);
        vec("offsetMax", offsetMax);
        bool stretch = false;
        if (auto it = j.find("stretch"); it != j.end() && !LayoutValue<bool>::Read(*it, stretch))
            Report(path, "\"stretch\" must be true or false");

        auto& rect = object.AddComponent<RectTransform>();
        if (stretch) rect.Stretch();
        rect.Sync();
        // The order runs from general to specific: "anchor" sets both anchors and the pivot, and
        // the single keys then override it. With "anchor" [0.5, 1] and "pivot" [0.5, 0.5], both
        // anchors stay at [0.5, 1] and only the pivot moves to the middle.
        if (anchor) rect.anchorMin = rect.anchorMax = rect.pivot = *anchor;
        if (anchorMin) rect.anchorMin = *anchorMin;
        if (anchorMax) rect.anchorMax = *anchorMax;
        if (pivot) rect.pivot = *pivot;
        if (size) rect.sizeDelta = *size;
        // Set even without a "position" key, in which case it is [0, 0]. It follows the anchors,
        // pivot and size, and the offsets come last so that explicit corners have the final word.
        rect.SetAnchoredPosition(position.value_or(Vec2{}));
        if (offsetMin) rect.SetOffsetMin(*offsetMin);
        if (offsetMax) rect.SetOffsetMax(*offsetMax);
    }

    void Components(const Json& list, GameObject& object, const std::string& path) {
        if (!list.is_array()) {
            Report(path, "\"components\" must be an array");
            return;
        }
        for (const Json& c : list) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                Report(path, "a component needs a \"type\" text: " + c.dump());
                continue;
            }
            const std::string typeName = c["type"].get<std::string>();
            const LayoutTypes::Type* type = types_.Find(typeName);
            // An entry of unknown type is dropped whole: nothing is queued for it, so its fields
            // cause no further log lines.
            if (type == nullptr || !type->make) {
                Report(path, "unknown component type \"" + typeName + "\"");
                continue;
            }
            Component& made = type->make(object);
            pending_.push_back({&made, type, &c, &object, path});
        }
    }

    void ReadFields(const Pending& p) const {
        for (const auto& [key, value] : p.json->items()) {
            if (key == "type") continue;
            auto field = p.type->fields.find(key);
            if (field == p.type->fields.end()) {
                Report(p.path, p.type->name + " has no field \"" + key + "\"");
                continue;
            }
            // A new reader for each field keeps one field's error text out of the next one's
            // report.
            LayoutFieldReader reader(*p.object);
            if (!field->second.read(*p.component, value, reader))
                Report(p.path, p.type->name + "." + key + ": " + reader.error());
        }
    }

    World& world_;
    LayoutTypes& types_;
    const Layout& layout_;
    std::vector<Pending> pending_;
    std::vector<GameObject*> inactive_;
};

// Turns the parser's byte position, counted from 1, into a line number by counting the line breaks
// before it. For "{\n  x" with the error at byte 5, the first 4 bytes hold one break, so the
// result is 2. The clamp covers an error at the end of the input, where the position can lie past
// the text.
int LineOf(std::string_view text, std::size_t byte) {
    const std::size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

}  // namespace

std::shared_ptr<const Layout> Layout::Parse(std::string path, std::string_view text) {
    const std::string file = path + ".json";
    Json json;
    try {
        json = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        LogError("[Layout] " + file + ":" + std::to_string(LineOf(text, e.byte)) + ": malformed JSON, " +
                 "the template is left out (" + e.what() + ")");
        return nullptr;
    }
    if (!json.is_object()) {
        LogError("[Layout] " + file + ":1: a layout must be a JSON object; the template is left out");
        return nullptr;
    }
    // Uses new because the constructor is private and std::make_shared could not call it.
    return std::shared_ptr<const Layout>(new Layout(std::move(path), std::move(json)));
}

GameObject& Layout::Build(World& world) const { return Builder(world, *this).Build(); }

std::shared_ptr<const Template> Layout::AsTemplate(std::shared_ptr<const Layout> layout) {
    std::string path = layout->path();
    // The lambda holds its own shared_ptr, so the JSON outlives each build even if the caller
    // drops the layout.
    return std::make_shared<Template>(
        Template{std::move(path), [layout](World& world) -> GameObject& { return layout->Build(world); }});
}

}  // namespace engine
