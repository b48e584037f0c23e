#include "game/battle/TutorialLayoutTypes.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/LayoutTypes.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/TutorialView.h"
#include "game/battle/TutorialView1.h"

namespace game {
namespace {

using engine::Json;
using engine::LayoutFieldReader;

// A list of paths, each to an object with a `T`.
template <class T>
bool ReadParts(std::vector<T*>& out, const Json& j, LayoutFieldReader& r, std::string_view typeName) {
    if (!j.is_array()) return r.Fail("expected a list of paths");
    std::vector<T*> parts;
    for (const Json& path : j) {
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
Json WriteParts(const engine::Component& owner, const std::vector<T*>& parts) {
    Json list = Json::array();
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
        name, [member, typeName](C& c, const Json& j, LayoutFieldReader& r) { return ReadParts(c.*member, j, r, typeName); },
        [member](const C& c) { return WriteParts(c, c.*member); });
}

}  // namespace

void RegisterTutorialLayoutTypes(engine::World& world) {
    auto& types = world.Service<engine::LayoutTypes>();
    auto overlay = types.Register<TutorialView1>("TutorialView1");
    overlay.Field("viewname", &TutorialView1::viewname)
        .Field("isHandChild", &TutorialView1::isHandChild)
        .Reference("tfParent", &TutorialView1::tfParent, "RectTransform")
        .Field(
            "timeDelay",
            [](TutorialView1& t, const Json& j, LayoutFieldReader& r) {
                if (!j.is_array()) return r.Fail("expected a list of seconds");
                std::vector<float> delays;
                for (const Json& d : j) {
                    if (!d.is_number()) return r.Fail("a delay must be a number of seconds, not " + d.dump());
                    delays.push_back(d.get<float>());
                }
                t.timeDelay = std::move(delays);
                return true;
            },
            [](const TutorialView1& t) { return Json(t.timeDelay); });
    PartsField(overlay, "tfShowTuts", &TutorialView1::tfShowTuts, "RectTransform");
    PartsField(overlay, "objMessages", &TutorialView1::objMessages, "GameObject");
    PartsField(overlay, "tfhands", &TutorialView1::tfhands, "RectTransform");
    PartsField(overlay, "layouts", &TutorialView1::layouts, "LayoutGroup");
    // The view's own fields come with the other views'; the pages are added here.
    if (types.Find("TutorialView") == nullptr) types.Register<TutorialView>("TutorialView");
    PartsField(types.Extend<TutorialView>("TutorialView"), "tutorialStep", &TutorialView::tutorialStep, "GameObject");
}

}  // namespace game
