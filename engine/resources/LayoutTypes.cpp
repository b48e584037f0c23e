/*
 * Converts layout JSON to field values and back, and resolves paths between objects. The field
 * lambdas made by LayoutTypes::Builder call LayoutValue's Read and Write, while reference fields
 * read through FindRelative and write through RelativePath, so each pair must agree on one format.
 * A Read that returns false leaves its output as it was. LayoutTypes::Write goes from a
 * component's dynamic type to its name, then to its registered fields.
 */
#include "engine/resources/LayoutTypes.h"

#include <charconv>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {

// `out` must have room for `max` floats. A non-number partway through leaves earlier entries
// already written, so callers pass a local array and copy from it only on success.
bool ReadNumbers(const Json& j, float* out, std::size_t min, std::size_t max, std::size_t& count) {
    if (!j.is_array() || j.size() < min || j.size() > max) return false;
    count = 0;
    for (const Json& n : j) {
        if (!n.is_number()) return false;
        out[count++] = n.get<float>();
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

GameObject* FindRelative(const GameObject& from, std::string_view path) {
    const GameObject* at = &from;
    // Each turn consumes one leading ".." and its slash: "../../A" climbs two parents, then looks
    // up "A" from there. Climbing past the root gives null, as does a name that merely starts with
    // two dots, such as "..x".
    while (path.substr(0, 2) == "..") {
        at = at->parent();
        if (at == nullptr) return nullptr;
        path.remove_prefix(2);
        if (path.empty()) return const_cast<GameObject*>(at);
        if (path.front() != '/') return nullptr;
        path.remove_prefix(1);
    }
    if (path.empty()) return const_cast<GameObject*>(at);
    return at->Find(path);
}

std::string RelativePath(const GameObject& from, const GameObject& to) {
    // Up from `from` until an ancestor of `to`, then down.
    std::string up;
    const GameObject* common = &from;
    // Each step up adds one "..". For siblings A and B this stops at their parent with "..", and
    // the walk down adds "B", giving "../B". Running out of parents means the two objects share no
    // tree.
    while (common != nullptr && common != &to && !to.IsChildOf(*common)) {
        common = common->parent();
        up += up.empty() ? ".." : "/..";
    }
    if (common == nullptr) return {};
    std::string down;
    for (const GameObject* o = &to; o != common; o = o->parent()) down = down.empty() ? o->name() : o->name() + "/" + down;
    if (up.empty()) return down;
    return down.empty() ? up : up + "/" + down;
}

bool LayoutValue<bool>::Read(const Json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}

bool LayoutValue<int>::Read(const Json& j, int& out) {
    if (!j.is_number_integer()) return false;
    const auto v = j.get<long long>();
    // Checked while still a long long, so 3000000000 is refused instead of being narrowed to a
    // wrong int.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

bool LayoutValue<float>::Read(const Json& j, float& out) {
    if (!j.is_number()) return false;
    out = j.get<float>();
    return true;
}

// The shortest decimal that reads back as the same float, so a written file reads "0.6", not "0.60000002".
Json LayoutValue<float>::Write(float v) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    *result.ptr = '\0';
    // Parsing the short text as a double is what keeps 0.6f as 0.6; widening the float directly
    // would carry its rounding error into the file.
    const double d = std::strtod(buffer, nullptr);
    // Whole values are stored as integers, so 100.0f is written 100, not 100.0.
    if (d == static_cast<double>(static_cast<long long>(d)) && std::abs(d) < 1e15) return static_cast<long long>(d);
    return d;
}

bool LayoutValue<std::string>::Read(const Json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}

bool LayoutValue<Vec2>::Read(const Json& j, Vec2& out) {
    float v[2];
    std::size_t n = 0;
    if (!ReadNumbers(j, v, 2, 2, n)) return false;
    out = {v[0], v[1]};
    return true;
}

Json LayoutValue<Vec2>::Write(Vec2 v) { return Json::array({LayoutValue<float>::Write(v.x), LayoutValue<float>::Write(v.y)}); }

bool LayoutValue<Vec3>::Read(const Json& j, Vec3& out) {
    // The zeros supply z when the array has two numbers; Write drops a zero z to match.
    float v[3] = {0, 0, 0};
    std::size_t n = 0;
    if (!ReadNumbers(j, v, 2, 3, n)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

Json LayoutValue<Vec3>::Write(Vec3 v) {
    Json j = Json::array({LayoutValue<float>::Write(v.x), LayoutValue<float>::Write(v.y)});
    if (v.z != 0) j.push_back(LayoutValue<float>::Write(v.z));
    return j;
}

bool LayoutValue<Color>::Read(const Json& j, Color& out) {
    if (j.is_string()) {
        const std::string text = j.get<std::string>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
        float channels[4] = {1, 1, 1, 1};
        // Takes two hex digits per channel from index 1, after the '#'. "#FF8000" gives 1, 128/255
        // (about 0.5) and 0, and alpha keeps its initial 1 because there is no fourth pair.
        for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
            const int hi = HexDigit(text[i]);
            const int lo = HexDigit(text[i + 1]);
            if (hi < 0 || lo < 0) return false;
            channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    float v[4] = {1, 1, 1, 1};
    std::size_t n = 0;
    if (!ReadNumbers(j, v, 3, 4, n)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

Json LayoutValue<Color>::Write(Color v) {
    Json j = Json::array({LayoutValue<float>::Write(v.r), LayoutValue<float>::Write(v.g), LayoutValue<float>::Write(v.b)});
    if (v.a != 1) j.push_back(LayoutValue<float>::Write(v.a));
    return j;
}

bool LayoutValue<std::vector<std::string>>::Read(const Json& j, std::vector<std::string>& out) {
    if (!j.is_array()) return false;
    // Collected in a local so that a non-string entry late in the array doesn't leave `out` half
    // replaced.
    std::vector<std::string> values;
    for (const Json& s : j) {
        if (!s.is_string()) return false;
        values.push_back(s.get<std::string>());
    }
    out = std::move(values);
    return true;
}

LayoutTypes::LayoutTypes() { RegisterEngineLayoutTypes(*this); }

// typeid on a reference to a polymorphic object gives its most derived type, so a registered
// subclass is found under its own name.
std::string LayoutTypes::NameOf(const Component& component) const { return NameOf(std::type_index(typeid(component))); }

std::string LayoutTypes::NameOf(std::type_index type) const {
    auto it = names_.find(type);
    return it == names_.end() ? std::string() : it->second;
}

std::vector<std::string> LayoutTypes::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, type] : types_) names.push_back(name);
    return names;
}

Json LayoutTypes::Write(const Component& component) const {
    Json j = Json::object();
    const std::string name = NameOf(component);
    const Type* type = Find(name);
    // An unregistered component yields an empty object, without even a "type".
    if (type == nullptr) return j;
    j["type"] = name;
    for (const std::string& field : type->order) {
        Json value = type->fields.at(field).write(component);
        // A null from the writer means there is nothing to store, such as an unset reference or an
        // enum value with no registered name, so the field is omitted.
        if (!value.is_null()) j[field] = std::move(value);
    }
    return j;
}

}  // namespace engine
