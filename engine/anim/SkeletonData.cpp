/*
 * Turns a parsed JSON document into a SkeletonData and looks up its skins and animations. FromJson
 * checks the top level and hands the skins and animations to a Reader, which logs each problem
 * under the skeleton's name and carries on with a default or without the entry. Skins are read
 * before the setup block, which refers to them, and an animation's duration before its events,
 * which are clamped to it. Pose kinds come from an explicit text if there is one, otherwise from
 * words in the animation's name.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct KindName {
    AnimationKind kind;
    std::string_view name;
};
// Searched from the front in both directions, kind to name and name to kind, so each kind and each
// name should appear once. Names must be lower case, because ParseAnimationKind lowers its input
// before comparing. A new AnimationKind needs a row here, or AnimationKindName reports it as
// "idle".
constexpr std::array<KindName, 15> kKindNames{{
    {AnimationKind::Idle, "idle"},
    {AnimationKind::Run, "run"},
    {AnimationKind::Jump, "jump"},
    {AnimationKind::Fall, "fall"},
    {AnimationKind::Combo, "combo"},
    {AnimationKind::Block, "block"},
    {AnimationKind::Charge, "charge"},
    {AnimationKind::Dash, "dash"},
    {AnimationKind::Hit, "hit"},
    {AnimationKind::Knockdown, "knockdown"},
    {AnimationKind::Dead, "dead"},
    {AnimationKind::Win, "win"},
    {AnimationKind::Cast, "cast"},
    {AnimationKind::Transform, "transform"},
    {AnimationKind::Teleport, "teleport"},
}};

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast to unsigned char first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool Contains(std::string_view haystack, std::string_view needle) { return haystack.find(needle) != std::string_view::npos; }

// Trailing digits of a name ("atk_combo_3" -> 3), or -1.
int TrailingNumber(std::string_view s) {
    std::size_t i = s.size();
    while (i > 0 && std::isdigit(static_cast<unsigned char>(s[i - 1]))) --i;
    // More than four digits count as no number, which also keeps n at 9999 or less: "combo_12345"
    // gives -1.
    if (i == s.size() || s.size() - i > 4) return -1;
    int n = 0;
    for (std::size_t j = i; j < s.size(); ++j) n = n * 10 + (s[j] - '0');
    return n;
}

// Leaves `out` untouched when it returns false, so a caller's default survives. A successful read
// can still be out of the caller's range; callers check that themselves.
bool ReadNumber(const nlohmann::ordered_json& j, float& out) {
    if (!j.is_number()) return false;
    const double v = j.get<double>();
    if (!std::isfinite(v)) return false;
    out = static_cast<float>(v);
    return true;
}

// Holds nothing but the name for log lines; the results go into the SkeletonData or AnimationData
// passed to each method, so the methods are const.
class Reader {
public:
    explicit Reader(std::string name) : name_(std::move(name)) {}

    void Warn(const std::string& what) const { LogWarning("[Skeleton] " + name_ + ": " + what); }
    void Error(const std::string& what) const { LogError("[Skeleton] " + name_ + ": " + what); }

    void ReadSkins(const nlohmann::ordered_json& skins, SkeletonData& data) const {
        // Adds one skin, or none if the name is empty or taken. FindSkin returns the first match,
        // so a second skin of the same name could never be reached.
        auto add = [&](const std::string& skinName, const nlohmann::ordered_json& colour) {
            if (skinName.empty()) {
                Warn("a skin without a name is left out");
                return;
            }
            if (data.FindSkin(skinName) != nullptr) {
                Warn("skin \"" + skinName + "\" is listed twice; the first is kept");
                return;
            }
            SkinData skin;
            skin.name = skinName;
            skin.color = SkeletonData::kDefaultColor;
            // A missing colour arrives as null and quietly becomes grey; any other value that is
            // not a readable colour string also becomes grey, but with a warning.
            if (colour.is_string()) {
                if (!ParseHtmlColor(colour.get<std::string>().c_str(), skin.color)) {
                    Warn("skin \"" + skinName + "\" has an unreadable colour; grey is used");
                    skin.color = SkeletonData::kDefaultColor;
                }
            } else if (!colour.is_null()) {
                Warn("skin \"" + skinName + "\" has an unreadable colour; grey is used");
            }
            data.skins.push_back(std::move(skin));
        };
        // The optional look of an object entry, on the skin just added.
        auto extras = [&](const nlohmann::ordered_json& entry) {
            if (data.skins.empty() || data.skins.back().name != entry["name"].get<std::string>()) return;
            SkinData& skin = data.skins.back();
            if (entry.contains("accent")) {
                Color accent;
                if (entry["accent"].is_string() && ParseHtmlColor(entry["accent"].get<std::string>().c_str(), accent)) {
                    skin.accent = accent;
                } else {
                    Warn("skin \"" + skin.name + "\" has an unreadable accent colour; a shade of its colour is used");
                }
            }
            // Overwrites `out` only with a number from 0.5 to 2, both included; otherwise the
            // default of 1 stays. A build of 2.5 is logged and leaves 1.
            auto share = [&](const char* key, float& out) {
                if (!entry.contains(key)) return;
                if (entry[key].is_number() && entry[key].get<float>() >= 0.5f && entry[key].get<float>() <= 2.0f) {
                    out = entry[key].get<float>();
                } else {
                    Warn("skin \"" + skin.name + "\" has " + key + " outside 0.5..2; the standard is used");
                }
            };
            share("build", skin.build);
            share("head", skin.head);
        };
        if (skins.is_array()) {
            for (const auto& s : skins) {
                if (s.is_string()) {
                    add(s.get<std::string>(), nlohmann::ordered_json());
                } else if (s.is_object() && s.contains("name") && s["name"].is_string()) {
                    // An entry without "color" passes a null value, which `add` takes as "no
                    // colour given" rather than as an error.
                    add(s["name"].get<std::string>(), s.contains("color") ? s["color"] : nlohmann::ordered_json());
                    extras(s);
                } else {
                    Warn("a skin entry is neither a name nor {name, color}; left out");
                }
            }
        } else if (skins.is_object()) {
            // In the object form each key is a skin name and its value the colour, so accent,
            // build and head can be given only in the list form.
            for (const auto& [key, value] : skins.items()) add(key, value);
        } else {
            Error("\"skins\" is neither a list nor an object; the skeleton has no skins");
        }
    }

    // Needs anim.duration and anim.name to be set already: the first bounds the event times, the
    // second appears in the log lines.
    void ReadEvents(const nlohmann::ordered_json& events, AnimationData& anim) const {
        if (!events.is_array()) {
            Error("animation \"" + anim.name + "\": \"events\" is not a list; it has no events");
            return;
        }
        for (const auto& e : events) {
            EventData ev;
            // The contains checks must come before the lookups they guard, since operator[] on a
            // const JSON object requires the key to exist.
            if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("time") ||
                !ReadNumber(e["time"], ev.time)) {
                Error("animation \"" + anim.name + "\": an event without a name and a time is left out");
                continue;
            }
            ev.name = e["name"].get<std::string>();
            // An event at 0.7 in an animation of 0.5 seconds is moved to 0.5, and one at -0.1 to
            // 0, so the event is kept.
            if (ev.time < 0 || ev.time > anim.duration) {
                Warn("animation \"" + anim.name + "\": event \"" + ev.name + "\" lies outside the animation; moved inside");
                ev.time = Mathf::Clamp(ev.time, 0.0f, anim.duration);
            }
            // The payload fields are optional: a value of the wrong type is ignored without a log
            // line and the field keeps its default.
            if (e.contains("int") && e["int"].is_number_integer()) ev.intValue = e["int"].get<int>();
            if (e.contains("float")) (void)ReadNumber(e["float"], ev.floatValue);
            if (e.contains("string") && e["string"].is_string()) ev.stringValue = e["string"].get<std::string>();
            anim.events.push_back(std::move(ev));
        }
        // Puts the events in time order whatever the file's order; the stable sort keeps file
        // order among events at the same time.
        std::stable_sort(anim.events.begin(), anim.events.end(),
                         [](const EventData& a, const EventData& b) { return a.time < b.time; });
    }

    void ReadAnimations(const nlohmann::ordered_json& animations, SkeletonData& data) const {
        if (!animations.is_object()) {
            Error("\"animations\" is not an object; the skeleton has no animations");
            return;
        }
        for (const auto& [animName, a] : animations.items()) {
            AnimationData anim;
            anim.name = animName;
            // A duration of 0 is accepted. Without a valid duration the whole animation is left
            // out, so FindAnimation returns null for it.
            if (!a.is_object() || !a.contains("duration") || !ReadNumber(a["duration"], anim.duration) ||
                anim.duration < 0) {
                Error("animation \"" + animName + "\" has no valid duration; left out");
                continue;
            }
            if (a.contains("loop")) {
                if (a["loop"].is_boolean()) anim.loop = a["loop"].get<bool>();
                else Warn("animation \"" + animName + "\": \"loop\" is not true or false; it does not loop");
            }
            // The guess comes first and an explicit "kind" overrides both fields: "atk_combo_2" is
            // guessed as combo step 3, but with the kind "dash" it ends as Dash with step 0.
            GuessAnimationKind(animName, anim.kind, anim.comboStep);
            if (a.contains("kind")) {
                if (!a["kind"].is_string() ||
                    !ParseAnimationKind(a["kind"].get<std::string>(), anim.kind, anim.comboStep)) {
                    Warn("animation \"" + animName + "\" has an unknown kind; guessed from its name");
                    GuessAnimationKind(animName, anim.kind, anim.comboStep);
                }
            }
            if (a.contains("events")) ReadEvents(a["events"], anim);
            data.animations.emplace(animName, std::move(anim));
        }
    }

private:
    std::string name_;
};

}  // namespace

// Ignores case and writes the outputs only on success. "combo" alone means step 1 and "combo3"
// step 3. Comparing the step's text with the rest rejects anything but a plain number: "combo03"
// reads as 3, but "3" is not "03". "combo0" fails because steps start at 1.
bool ParseAnimationKind(std::string_view text, AnimationKind& kind, int& comboStep) {
    const std::string lower = Lower(text);
    std::string_view t = lower;
    if (t.starts_with("combo")) {
        const std::string_view rest = t.substr(5);
        int step = 1;
        if (!rest.empty()) {
            step = TrailingNumber(rest);
            if (step < 1 || std::to_string(step) != rest) return false;
        }
        kind = AnimationKind::Combo;
        comboStep = step;
        return true;
    }
    for (const KindName& k : kKindNames) {
        if (k.name == t) {
            kind = k.kind;
            comboStep = 0;
            return true;
        }
    }
    return false;
}

std::string_view AnimationKindName(AnimationKind kind) {
    for (const KindName& k : kKindNames)
        if (k.kind == kind) return k.name;
    return "idle";
}

// The first match wins and a word counts anywhere in the name, so the order of the tests is part
// of the rule. Specific words stand before the general ones they contain: "fall_down" before
// "fall", "jump_down" before "jump", "move_up" before "move". Any other name becomes Idle, so this
// cannot fail.
void GuessAnimationKind(std::string_view animationName, AnimationKind& kind, int& comboStep) {
    const std::string n = Lower(animationName);
    comboStep = 0;
    if (Contains(n, "combo")) {
        kind = AnimationKind::Combo;
        const int number = TrailingNumber(n);
        // "atk_combo_0" gives step 1 and "atk_combo_3" step 4; a name with no usable number gives
        // step 1.
        comboStep = number < 0 ? 1 : number + 1;  // file names count from 0
    } else if (Contains(n, "die") || Contains(n, "dead")) {
        kind = AnimationKind::Dead;
    } else if (Contains(n, "knock") || Contains(n, "fall_down")) {
        kind = AnimationKind::Knockdown;
    } else if (Contains(n, "hit")) {
        kind = AnimationKind::Hit;
    } else if (Contains(n, "jump_down") || Contains(n, "fall") || Contains(n, "move_down")) {
        kind = AnimationKind::Fall;
    } else if (Contains(n, "jump") || Contains(n, "move_up")) {
        kind = AnimationKind::Jump;
    } else if (Contains(n, "run") || Contains(n, "move")) {
        kind = AnimationKind::Run;
    } else if (Contains(n, "block") || Contains(n, "counter")) {
        kind = AnimationKind::Block;
    } else if (Contains(n, "buff") || Contains(n, "charge") || Contains(n, "power")) {
        kind = AnimationKind::Charge;
    } else if (Contains(n, "dash") || Contains(n, "strong") || Contains(n, "push")) {
        kind = AnimationKind::Dash;
    } else if (Contains(n, "tranform") || Contains(n, "transform")) {
        kind = AnimationKind::Transform;
    } else if (Contains(n, "teleport")) {
        kind = AnimationKind::Teleport;
    } else if (Contains(n, "skill") || Contains(n, "cast")) {
        kind = AnimationKind::Cast;
    } else if (Contains(n, "win")) {
        kind = AnimationKind::Win;
    } else {
        kind = AnimationKind::Idle;
    }
}

const AnimationData* SkeletonData::FindAnimation(std::string_view animation) const {
    auto it = animations.find(animation);
    return it == animations.end() ? nullptr : &it->second;
}

// The pointer refers into `skins`, so adding a skin may invalidate it.
const SkinData* SkeletonData::FindSkin(std::string_view skin) const {
    for (const SkinData& s : skins)
        if (s.name == skin) return &s;
    return nullptr;
}

const SkinData* SkeletonData::DefaultSkin() const {
    if (const SkinData* s = FindSkin(setupSkin)) return s;
    return skins.empty() ? nullptr : &skins.front();
}

// Never returns null. A document that is not an object gives a skeleton holding only its name and
// the defaults.
std::shared_ptr<SkeletonData> SkeletonData::FromJson(const nlohmann::ordered_json& json, std::string name) {
    auto data = std::make_shared<SkeletonData>();
    data->name = std::move(name);
    const Reader reader(data->name);
    if (!json.is_object()) {
        reader.Error("the file is not a JSON object; the skeleton has no animations");
        return data;
    }
    if (json.contains("height")) {
        // ReadNumber may already have stored a zero or negative height, so the default has to be
        // written back.
        if (!ReadNumber(json["height"], data->height) || data->height <= 0) {
            reader.Warn("\"height\" is not a positive number; 1.6 is used");
            data->height = kDefaultHeight;
        }
    }
    if (json.contains("skins")) reader.ReadSkins(json["skins"], *data);
    if (json.contains("setup")) {
        const auto& setup = json["setup"];
        if (!setup.is_object()) {
            reader.Warn("\"setup\" is not an object; the default setup pose is used");
        } else {
            if (setup.contains("skin") && setup["skin"].is_string()) {
                data->setupSkin = setup["skin"].get<std::string>();
                // An unknown setup skin is cleared after the warning, and DefaultSkin then falls
                // back to the first skin.
                if (data->FindSkin(data->setupSkin) == nullptr) {
                    reader.Warn("setup skin \"" + data->setupSkin + "\" is not among the skins");
                    data->setupSkin.clear();
                }
            }
            if (setup.contains("kind")) {
                // The setup pose keeps no combo step: "combo2" is accepted but stores just the
                // Combo kind.
                int unusedStep = 0;
                if (!setup["kind"].is_string() ||
                    !ParseAnimationKind(setup["kind"].get<std::string>(), data->setupKind, unusedStep)) {
                    reader.Warn("setup kind is unknown; idle is used");
                    data->setupKind = AnimationKind::Idle;
                }
            }
        }
    }
    if (json.contains("animations")) reader.ReadAnimations(json["animations"], *data);
    return data;
}

}  // namespace engine
