/*
 * Reads named sprite looks from JSON and answers look-ups by name. Loading passes each entry
 * through the parser, and what parses is stored either under its exact name or, when the name ends
 * in a star, as a family that matches by prefix. A look-up tries the exact name first, then the
 * longest matching prefix, and Resolve falls back to the placeholder so that drawing has a look to
 * use. Later definitions replace earlier ones of the same name.
 */
#include "engine/render/LookLibrary.h"

#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// An absent key counts as success and leaves the colour as it was, so the caller's default stands.
// False means the key is there but unusable, and error then says why.
bool ReadColor(const nlohmann::json& entry, const char* key, Color& out, std::string& error) {
    if (!entry.contains(key)) return true;
    const auto& v = entry[key];
    if (!v.is_string() || !ParseHtmlColor(v.get<std::string>().c_str(), out)) {
        error = std::string("\"") + key + "\" is not a colour like #RRGGBB or #RRGGBBAA";
        return false;
    }
    return true;
}

// Fills a local figure and copies it out only at the end, so a failed read leaves the caller's
// figure untouched.
bool ReadFigure(const nlohmann::json& entry, LookFigure& out, std::string& error) {
    if (!entry.is_object()) {
        error = "\"figure\" is not an object";
        return false;
    }
    LookFigure figure;
    if (!ReadColor(entry, "body", figure.body, error) || !ReadColor(entry, "accent", figure.accent, error)) {
        error = "figure: " + error;
        return false;
    }
    // The first letter of the key picks the field that is set, so a key added to this list needs
    // its own case there.
    for (const char* key : {"build", "head"}) {
        if (!entry.contains(key)) continue;
        if (!entry[key].is_number() || entry[key].get<double>() < 0.2 || entry[key].get<double>() > 3) {
            error = std::string("figure: \"") + key + "\" is not a number from 0.2 to 3";
            return false;
        }
        (key[0] == 'b' ? figure.build : figure.head) = entry[key].get<float>();
    }
    if (entry.contains("frame")) {
        const auto& v = entry["frame"];
        // A value that is not a text becomes an empty one, which matches no frame and so ends in
        // the error branch.
        const std::string frame = v.is_string() ? v.get<std::string>() : std::string();
        if (frame == "full") figure.frame = FigureFrame::Full;
        else if (frame == "bust") figure.frame = FigureFrame::Bust;
        else {
            error = "figure: unknown frame \"" + frame + "\" (full or bust)";
            return false;
        }
    }
    if (entry.contains("shade")) {
        if (!entry["shade"].is_boolean()) {
            error = "figure: \"shade\" is not true or false";
            return false;
        }
        figure.shade = entry["shade"].get<bool>();
    }
    out = figure;
    return true;
}

}  // namespace

LookLibrary::LookLibrary(World& world) {
    const auto file = world.Service<Resources>().Resolve("looks");
    if (!file) {
        LogWarning("[Looks] no looks file under " + world.Service<Resources>().AssetRoot().string() +
                   "; every sprite shows the placeholder");
        return;
    }
    LoadFile(*file);
}

const Look& LookLibrary::Placeholder() {
    // Built on the first call and kept until the program ends, so references to it can be held.
    static const Look kPlaceholder = [] {
        Look l;
        l.color = Color::FromBytes(255, 0, 255);
        l.pattern = PatternKind::Checker;
        l.labelColor = Color::White();
        l.placeholder = true;
        return l;
    }();
    return kPlaceholder;
}

// Keys that are absent keep the defaults of Look, and keys it does not know are ignored. The
// result reaches the caller only when the whole entry is valid; one bad value rejects the entry.
bool LookLibrary::ParseLook(const nlohmann::json& entry, Look& out, std::string& error) {
    if (!entry.is_object()) {
        error = "not an object";
        return false;
    }
    Look look;
    if (!ReadColor(entry, "color", look.color, error) || !ReadColor(entry, "labelColor", look.labelColor, error))
        return false;
    if (entry.contains("shape")) {
        const auto& v = entry["shape"];
        const std::string shape = v.is_string() ? v.get<std::string>() : std::string();
        if (shape == "rect") look.shape = LookShape::Rect;
        else if (shape == "rounded") look.shape = LookShape::Rounded;
        else if (shape == "circle") look.shape = LookShape::Circle;
        else if (shape == "ring") look.shape = LookShape::Ring;
        else if (shape == "glyph") look.shape = LookShape::Glyph;
        else {
            error = "unknown shape \"" + shape + "\" (rect, rounded, circle, ring or glyph)";
            return false;
        }
    }
    if (entry.contains("pattern")) {
        const auto& v = entry["pattern"];
        const std::string p = v.is_string() ? v.get<std::string>() : std::string();
        if (p == "stripes") look.pattern = PatternKind::Stripes;
        else if (p == "checker") look.pattern = PatternKind::Checker;
        else if (p == "none") look.pattern = PatternKind::None;
        else {
            error = "unknown pattern \"" + p + "\" (stripes, checker or none)";
            return false;
        }
    }
    for (const char* key : {"label", "glyph"}) {
        if (!entry.contains(key)) continue;
        if (!entry[key].is_string()) {
            error = std::string("\"") + key + "\" is not a text";
            return false;
        }
        (key[0] == 'l' ? look.label : look.glyph) = entry[key].get<std::string>();
    }
    // Both limits are allowed, so 0 and 1 pass. As with the texts above, the key's first letter
    // picks the field.
    for (const char* key : {"radius", "thickness"}) {
        if (!entry.contains(key)) continue;
        if (!entry[key].is_number() || entry[key].get<double>() < 0 || entry[key].get<double>() > 1) {
            error = std::string("\"") + key + "\" is not a number from 0 to 1";
            return false;
        }
        (key[0] == 'r' ? look.cornerRadius : look.ringThickness) = entry[key].get<float>();
    }
    if (entry.contains("figure")) {
        LookFigure figure;
        if (!ReadFigure(entry["figure"], figure, error)) return false;
        look.figure = figure;
    }
    // This has to wait until the keys are read, because the shape is set before the glyph text is
    // known.
    if (look.shape == LookShape::Glyph && look.glyph.empty()) {
        error = "a glyph look needs \"glyph\"";
        return false;
    }
    out = std::move(look);
    return true;
}

bool LookLibrary::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        LogWarning("[Looks] cannot open " + file.string());
        return false;
    }
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next line tests.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        LogError("[Looks] " + file.string() + " is not a JSON object of looks; keeping the looks already known");
        return false;
    }
    LoadJson(doc, file.string());
    return true;
}

// Returns how many entries were stored, counting those that replaced a known look. A bad entry is
// logged and skipped while the rest still load.
int LookLibrary::LoadJson(const nlohmann::json& document, std::string_view source) {
    int added = 0;
    if (!document.is_object()) return 0;
    for (const auto& [name, entry] : document.items()) {
        if (name.empty() || name.front() == '_') continue;  // "_comment" and the like
        Look look;
        std::string error;
        if (!ParseLook(entry, look, error)) {
            LogWarning("[Looks] " + std::string(source) + ": look \"" + name + "\" skipped: " + error);
            continue;
        }
        Define(name, std::move(look));
        ++added;
    }
    return added;
}

// A trailing star is cut off and the rest becomes a family prefix: "gem_*" is kept as "gem_". A
// lone "*" leaves an empty prefix, which matches every name.
void LookLibrary::Define(std::string name, Look look) {
    if (!name.empty() && name.back() == '*') {
        name.pop_back();
        families_[std::move(name)] = std::move(look);
    } else {
        looks_[std::move(name)] = std::move(look);
    }
}

// With families "gem_" and "gem_red_", the name "gem_red_big" takes the second, whose 8 characters
// beat 4. Null means that neither an exact name nor a family fits.
const Look* LookLibrary::Find(std::string_view name) const {
    if (auto it = looks_.find(name); it != looks_.end()) return &it->second;
    const Look* best = nullptr;
    std::size_t bestLength = 0;
    for (const auto& [prefix, look] : families_) {
        // The length test accepts equality so that the empty prefix can win while bestLength is
        // still 0. Two different prefixes of equal length cannot both match one name, so there are
        // no ties.
        if (name.size() >= prefix.size() && name.substr(0, prefix.size()) == prefix && prefix.size() >= bestLength) {
            best = &look;
            bestLength = prefix.size();
        }
    }
    return best;
}

const Look& LookLibrary::Resolve(std::string_view name) {
    if (const Look* look = Find(name)) return *look;
    // Each unknown name is remembered, so a sprite that asks again every frame logs one warning
    // only. A look defined later is still found, since Find runs first.
    if (reported_.find(name) == reported_.end()) {
        reported_.emplace(name);
        LogWarning("[Looks] unknown look \"" + std::string(name) + "\": drawn as a placeholder");
    }
    return Placeholder();
}

}  // namespace engine
