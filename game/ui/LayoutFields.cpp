/*
 * Reads and writes two kinds of layout field for components: lists of localized labels and lists
 * of objects. The readers turn paths into pointers through the LayoutFieldReader, which also holds
 * the reason of a failure; the writers turn pointers back into paths relative to the owner. The
 * two readers differ on bad entries: the label list keeps the good ones, the object list is all or
 * nothing.
 */
#include "game/ui/LayoutFields.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

using engine::Json;
using engine::LayoutFieldReader;
using engine::LayoutValue;

// One table for both directions, so a value added here can be read and written at once. Names
// match exactly, case included.
const std::vector<std::pair<std::string, LocalizeMono::TypeText>> kTypeTexts = {
    {"abc", LocalizeMono::TypeText::abc},
    {"ABC", LocalizeMono::TypeText::ABC},
    {"Abc", LocalizeMono::TypeText::Abc},
    {"AbcAbc", LocalizeMono::TypeText::AbcAbc}};

// One label {"text": PATH, "key": KEY, "typeText": "ABC", "isNewLine": false};
// false (with the reason) when it cannot be used.
bool ReadLocalizeMono(LocalizeMono& label, const Json& entry, LayoutFieldReader& r) {
    if (!entry.is_object()) return r.Fail("a label must be an object: " + entry.dump());
    for (const auto& [key, value] : entry.items()) {
        if (key == "text") {
            label.textsLocalize = r.Component<engine::Text>(value, "Text");
            if (label.textsLocalize == nullptr) return false;
        } else if (key == "key") {
            if (!LayoutValue<std::string>::Read(value, label.key)) return r.Fail("\"key\" must be a text");
        } else if (key == "typeText") {
            // A value that is not a string, such as 3, matches nothing and gets the message below;
            // without the is_string test get would throw.
            auto known = std::find_if(kTypeTexts.begin(), kTypeTexts.end(), [&value](const auto& entry) {
                return value.is_string() && value.template get<std::string>() == entry.first;
            });
            if (known == kTypeTexts.end()) return r.Fail("\"typeText\" must be abc, ABC, Abc or AbcAbc, not " + value.dump());
            label.typeText = known->second;
        } else if (key == "isNewLine") {
            if (!LayoutValue<bool>::Read(value, label.isNewLine)) return r.Fail("\"isNewLine\" must be true or false");
        } else {
            return r.Fail("a label has no field \"" + key + "\"");
        }
    }
    // Tested after the loop because an absent key shows up only once all fields are read.
    if (label.textsLocalize == nullptr || label.key.empty()) return r.Fail("a label needs a \"text\" and a \"key\"");
    return true;
}

}  // namespace

bool ReadLocalizeMonos(std::vector<LocalizeMono>& out, const Json& j, LayoutFieldReader& r) {
    if (!j.is_array()) return r.Fail("expected a list of {\"text\", \"key\", \"typeText\", \"isNewLine\"}");
    std::vector<LocalizeMono> labels;
    std::string errors;
    for (const Json& entry : j) {
        LocalizeMono label;
        if (ReadLocalizeMono(label, entry, r)) {
            labels.push_back(std::move(label));
        } else {
            errors += (errors.empty() ? "" : "; ") + r.error();
        }
    }
    // Stored whatever the result: with a bad second entry out of three, `out` holds two labels and
    // the call still returns false.
    out = std::move(labels);
    return errors.empty() || r.Fail(errors);
}

Json WriteLocalizeMonos(const engine::Component& owner, const std::vector<LocalizeMono>& labels) {
    Json list = Json::array();
    for (const LocalizeMono& label : labels) {
        Json entry;
        entry["text"] = label.textsLocalize != nullptr
                            ? engine::RelativePath(owner.gameObject(), label.textsLocalize->gameObject())
                            : std::string();
        entry["key"] = label.key;
        for (const auto& [name, type] : kTypeTexts)
            if (type == label.typeText) entry["typeText"] = name;
        if (label.isNewLine) entry["isNewLine"] = true;
        list.push_back(std::move(entry));
    }
    return list;
}

bool ReadObjects(std::vector<engine::GameObject*>& out, const Json& j, LayoutFieldReader& r) {
    if (!j.is_array()) return r.Fail("expected a list of paths");
    std::vector<engine::GameObject*> objects;
    for (const Json& path : j) {
        engine::GameObject* o = r.Object(path);
        // Returns with `out` untouched, as the objects found so far sit in the local list.
        if (o == nullptr) return false;
        objects.push_back(o);
    }
    out = std::move(objects);
    return true;
}

Json WriteObjects(const engine::Component& owner, const std::vector<engine::GameObject*>& objects) {
    Json list = Json::array();
    // A null pointer is written as an empty path, so positions in the list are kept.
    for (const engine::GameObject* o : objects)
        list.push_back(o != nullptr ? engine::RelativePath(owner.gameObject(), *o) : std::string());
    return list;
}

}  // namespace game
