/*
 * Turns the JSON text of an input script into a list of checked steps, or into one error with its
 * line. The parsed JSON values are not asked for positions; instead Parse runs a small scanner,
 * StepLocator, over the same text to learn where each step begins. ParseStep then checks one
 * element at a time and throws StepError at the first problem, which Parse catches and turns into
 * a failed result carrying the step's number.
 */
#include "engine/input/InputScript.h"

#include <fmt/format.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <span>
#include <sstream>

#include "engine/input/InputBindings.h"
#include "engine/input/ScriptConditions.h"

namespace engine {
namespace {

using Json = nlohmann::json;
using Kind = ScriptStep::Kind;

int LineAt(std::string_view text, std::size_t offset) {
    int line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

// The lines of ascending offsets in one pass over the text, so a long script
// costs its length and not its length times its steps.
std::vector<int> LinesAt(std::string_view text, const std::vector<std::size_t>& offsets) {
    std::vector<int> lines;
    lines.reserve(offsets.size());
    int line = 1;
    std::size_t i = 0;
    // i and line carry on from the previous offset, which is why the offsets must ascend: a
    // smaller one would get the later line.
    for (std::size_t offset : offsets) {
        for (; i < offset && i < text.size(); ++i)
            if (text[i] == '\n') ++line;
        lines.push_back(line);
    }
    return lines;
}

// Where the first number sits that a double cannot hold (the JSON reader
// refuses it without saying where); npos when there is none.
std::size_t FindOverflowingNumber(std::string_view text) {
    std::size_t p = 0;
    while (p < text.size()) {
        const char c = text[p];
        // Strings are stepped over whole, so the digits in a path like "Slot12" are not taken for
        // a number. A backslash also skips the character after it, so an escaped quote does not
        // end the string.
        if (c == '"') {
            for (++p; p < text.size() && text[p] != '"'; ++p)
                if (text[p] == '\\') ++p;
            ++p;
            continue;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            const std::size_t start = p;
            while (p < text.size() && (std::isdigit(static_cast<unsigned char>(text[p])) != 0 || text[p] == '-' ||
                                       text[p] == '+' || text[p] == '.' || text[p] == 'e' || text[p] == 'E'))
                ++p;
            // strtod needs a terminated string, which a string_view does not promise, hence the
            // copy.
            const std::string number(text.substr(start, p - start));
            // strtod sets errno on a range error but does not clear it on success, so an old value
            // has to be wiped first.
            errno = 0;
            const double value = std::strtod(number.c_str(), nullptr);
            // ERANGE can also mean a number too small for a double, so the infinity test singles
            // out overflow: 1e999 is returned, 1e-999 is passed over.
            if (errno == ERANGE && std::isinf(value)) return start;
            continue;
        }
        ++p;
    }
    return std::string_view::npos;
}

// Finds where each element of the root object's "steps" array begins. The
// text has already parsed as JSON, so this only needs to skip values.
class StepLocator {
public:
    explicit StepLocator(std::string_view text) : t_(text) {}

    // Walks the root object member by member. In {"a":1,"steps":[{"wait":1},{"wait":2}]} it skips
    // the 1, then records 16 and 27, the offsets of the two inner opening braces. The list stays
    // empty when the root is not an object or has no "steps" array.
    std::vector<std::size_t> Locate() {
        std::vector<std::size_t> starts;
        Ws();
        if (!Eat('{')) return starts;
        Ws();
        if (Peek() == '}') return starts;
        for (;;) {
            Ws();
            const std::string key = String();
            Ws();
            Eat(':');
            Ws();
            if (key == "steps" && Peek() == '[') {
                starts.clear();  // a repeated key: the last one counts, as in the parser
                ++p_;
                Ws();
                // Without this branch the loop below would record the closing bracket of an empty
                // array as a step.
                if (Peek() == ']') {
                    ++p_;
                } else {
                    for (;;) {
                        Ws();
                        starts.push_back(p_);
                        Value();
                        Ws();
                        if (!Eat(',')) break;
                    }
                    Eat(']');
                }
            } else {
                Value();
            }
            Ws();
            if (!Eat(',')) break;
        }
        return starts;
    }

private:
    // '\0' stands for the end of the text, so callers can look ahead without a bounds check.
    [[nodiscard]] char Peek() const { return p_ < t_.size() ? t_[p_] : '\0'; }
    bool Eat(char c) {
        if (Peek() != c) return false;
        ++p_;
        return true;
    }
    void Ws() {
        while (p_ < t_.size() && (t_[p_] == ' ' || t_[p_] == '\t' || t_[p_] == '\n' || t_[p_] == '\r')) ++p_;
    }
    std::string String() {
        std::string out;
        if (!Eat('"')) return out;
        while (p_ < t_.size() && t_[p_] != '"') {
            // Escapes are not decoded, so \n comes out as the letter n; the point is that an
            // escaped quote does not end the string.
            if (t_[p_] == '\\') ++p_;
            if (p_ < t_.size()) out += t_[p_++];
        }
        ++p_;
        return out;
    }
    void Value() {
        const char c = Peek();
        if (c == '"') {
            String();
        } else if (c == '{' || c == '[') {
            ++p_;
            // One counter serves both braces and brackets, which is enough while they are properly
            // paired. In [{"a":[1]}] it climbs to 3 and falls back to 0.
            int depth = 1;
            while (p_ < t_.size() && depth > 0) {
                const char d = t_[p_];
                // Brackets inside a string must not change the depth.
                if (d == '"') {
                    String();
                    continue;
                }
                if (d == '{' || d == '[') ++depth;
                if (d == '}' || d == ']') --depth;
                ++p_;
            }
        } else {
            // Numbers, true, false and null have no closing mark, so they run up to a separator,
            // which is left for the caller to read.
            while (p_ < t_.size() && t_[p_] != ',' && t_[p_] != '}' && t_[p_] != ']' && t_[p_] != ' ' &&
                   t_[p_] != '\n' && t_[p_] != '\r' && t_[p_] != '\t')
                ++p_;
        }
    }

    // A view and not a copy, so the text must outlive the locator.
    std::string_view t_;
    std::size_t p_ = 0;
};

// Carries only the reason; Parse adds the step number and line, which the helpers below do not
// know.
struct StepError {
    std::string message;
};

std::string TypeName(const Json& j) { return j.type_name(); }

std::string RequireString(const Json& j, std::string_view key) {
    if (!j.is_string() || j.get<std::string>().empty())
        throw StepError{fmt::format("\"{}\" needs a non-empty text, not {}", key, TypeName(j))};
    return j.get<std::string>();
}

constexpr long long kMostFrames = 100000000;  // about 19 days at 60 frames a second

// A value such as 30.0 is refused too, because the JSON library stores it as a floating-point
// number.
int RequireFrames(const Json& j, std::string_view key, int minimum) {
    // Unsigned first: a huge unsigned number must not wrap into range.
    const bool fits = j.is_number_unsigned() ? j.get<unsigned long long>() <= static_cast<unsigned long long>(kMostFrames)
                                             : j.is_number_integer() && j.get<long long>() <= kMostFrames;
    // is_number_integer holds for unsigned numbers as well. The order matters: fits is tested
    // before get<long long>, so no oversized unsigned number is converted.
    if (!j.is_number_integer() || !fits || j.get<long long>() < minimum)
        throw StepError{fmt::format("\"{}\" needs a whole number of frames from {} to {}, not {}", key, minimum,
                                    kMostFrames, j.is_number() ? j.dump() : TypeName(j))};
    return static_cast<int>(j.get<long long>());
}

std::string JoinNames(std::span<const std::string_view> names) {
    std::string out;
    for (std::string_view n : names) {
        if (!out.empty()) out += ", ";
        out += n;
    }
    return out;
}

std::string RequireButton(const Json& j, std::string_view key) {
    std::string name = RequireString(j, key);
    if (!InputBindings::IsButtonName(name))
        throw StepError{fmt::format("unknown button \"{}\" (the buttons are {})", name,
                                    JoinNames(InputBindings::ButtonNames()))};
    return name;
}

// Makes a stray key an error, so {"wait":5,"frame":3} is refused and not half obeyed.
void AllowOnly(const Json& step, std::initializer_list<std::string_view> keys, std::string_view kind) {
    for (const auto& [key, value] : step.items()) {
        bool known = false;
        for (std::string_view k : keys) known = known || key == k;
        if (!known) throw StepError{fmt::format("a \"{}\" step does not take \"{}\"", kind, key)};
    }
}

// First finds the one key that names a kind, then reads the fields of that kind. With null
// conditions, the name and argument of a waitUntil condition go unchecked.
ScriptStep ParseStep(const Json& j, const ScriptConditions* conditions) {
    if (!j.is_object()) throw StepError{fmt::format("a step must be an object, not {}", TypeName(j))};
    static constexpr std::string_view kKinds[] = {"click", "press", "hold", "release", "axis",
                                                  "back", "wait", "waitUntil", "screenshot", "debugAction"};
    std::optional<std::string> kind;
    // The search goes on after a match, so that {"press":"ATK","wait":1} is refused for having two
    // kinds.
    for (const auto& [key, value] : j.items()) {
        for (std::string_view k : kKinds) {
            if (key != k) continue;
            if (kind) throw StepError{fmt::format("a step has one kind, not both \"{}\" and \"{}\"", *kind, key)};
            kind = key;
        }
    }
    if (!kind) {
        if (j.empty()) throw StepError{"an empty step"};
        // The library's default object sorts its keys, so with several unknown keys this names the
        // first in sorted order, not the first written.
        throw StepError{fmt::format("unknown step kind \"{}\"", j.begin().key())};
    }
    ScriptStep step;
    const Json& v = j.at(*kind);
    if (*kind == "click") {
        AllowOnly(j, {"click"}, *kind);
        step.kind = Kind::Click;
        step.target = RequireString(v, *kind);
    } else if (*kind == "press" || *kind == "hold" || *kind == "release") {
        AllowOnly(j, {*kind}, *kind);
        step.kind = *kind == "press" ? Kind::Press : (*kind == "hold" ? Kind::Hold : Kind::Release);
        step.target = RequireButton(v, *kind);
    } else if (*kind == "axis") {
        AllowOnly(j, {"axis", "value"}, *kind);
        step.kind = Kind::Axis;
        step.target = RequireString(v, *kind);
        if (!InputBindings::IsAxisName(step.target))
            throw StepError{fmt::format("unknown axis \"{}\" (the axes are {})", step.target,
                                        JoinNames(InputBindings::AxisNames()))};
        if (!j.contains("value")) throw StepError{"an \"axis\" step needs a \"value\""};
        const Json& value = j.at("value");
        // Both ends are allowed. The test runs on the double, before narrowing: 1.00000001 is
        // refused, although as a float it would round to 1.
        if (!value.is_number() || value.get<double>() < -1.0 || value.get<double>() > 1.0)
            throw StepError{fmt::format("\"value\" needs a number from -1 to 1, not {}",
                                        value.is_number() ? value.dump() : TypeName(value))};
        step.value = value.get<float>();
    } else if (*kind == "back") {
        AllowOnly(j, {"back"}, *kind);
        if (!v.is_boolean() || !v.get<bool>())
            throw StepError{fmt::format("\"back\" needs true, not {}", v.is_boolean() ? "false" : TypeName(v))};
        step.kind = Kind::Back;
    } else if (*kind == "wait") {
        AllowOnly(j, {"wait"}, *kind);
        step.kind = Kind::Wait;
        step.frames = RequireFrames(v, *kind, 0);
    } else if (*kind == "waitUntil") {
        AllowOnly(j, {"waitUntil", "maxFrames"}, *kind);
        step.kind = Kind::WaitUntil;
        if (!v.is_object() || v.size() != 1)
            throw StepError{"\"waitUntil\" needs an object with one condition, like {\"scene\":\"MainScene\"}"};
        // The size check above leaves exactly one member, so {"scene":"MainScene"} gives the
        // target "scene" and the argument "MainScene".
        step.target = v.begin().key();
        step.argument = v.begin().value();
        if (conditions != nullptr && !conditions->Has(step.target))
            throw StepError{fmt::format("unknown condition \"{}\"", step.target)};
        if (conditions != nullptr) {
            if (std::string why = conditions->CheckArgument(step.target, step.argument); !why.empty())
                throw StepError{fmt::format("\"{}\" {}, not {}", step.target, why, step.argument.dump())};
        }
        // A plain wait may be 0 frames, but a limit given here must be at least 1.
        step.frames = j.contains("maxFrames") ? RequireFrames(j.at("maxFrames"), "maxFrames", 1)
                                              : InputScript::kDefaultMaxFrames;
    } else if (*kind == "screenshot") {
        AllowOnly(j, {"screenshot"}, *kind);
        step.kind = Kind::Screenshot;
        step.target = RequireString(v, *kind);
    } else {
        // Reached by elimination: a kind added to kKinds without a branch above would land here
        // and be refused by AllowOnly.
        AllowOnly(j, {"debugAction"}, *kind);
        step.kind = Kind::DebugAction;
        step.target = RequireString(v, *kind);
    }
    return step;
}

// The result holds no steps, so a caller cannot run the part of a script that came before the
// error.
ScriptParseResult Fail(int line, std::string message) {
    ScriptParseResult r;
    r.errorLine = line;
    r.error = fmt::format("line {}: {}", line, message);
    return r;
}

}  // namespace

ScriptParseResult InputScript::Parse(std::string_view text, const ScriptConditions* conditions) {
    Json root;
    try {
        // The handlers go from the derived exception to its base; with Json::exception first,
        // syntax errors would not reach their own handler.
        root = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // The parser's text starts with where it stopped; the line is ours to say.
        std::string reason = e.what();
        if (auto colon = reason.find(": "); colon != std::string::npos) reason = reason.substr(colon + 2);
        // The library counts bytes from 1, so one is taken off to get an offset; 0 is kept, as it
        // would wrap around.
        const std::size_t at = e.byte > 0 ? e.byte - 1 : 0;
        return Fail(LineAt(text, at), "not valid JSON: " + reason);
    } catch (const Json::exception& e) {
        // A number beyond a double: refused like any other malformed value,
        // at the step that holds it.
        std::string reason = e.what();
        if (auto colon = reason.find("] "); colon != std::string::npos) reason = reason.substr(colon + 2);
        const std::size_t at = FindOverflowingNumber(text);
        if (at == std::string_view::npos) return Fail(1, "not valid JSON: " + reason);
        const std::vector<std::size_t> starts = StepLocator(text).Locate();
        // Counts the steps that begin at or before the number, which gives its step from 1: with
        // starts 10 and 30, a number at 35 is in step 2. A count of 0 means no step had begun, so
        // the message names none.
        std::size_t step = 0;
        while (step < starts.size() && starts[step] <= at) ++step;
        const int line = LineAt(text, at);
        if (step == 0) return Fail(line, "not valid JSON: " + reason);
        return Fail(line, fmt::format("step {}: a number too large ({})", step, reason));
    }
    if (!root.is_object()) return Fail(1, fmt::format("the script must be an object {{\"steps\":[...]}}, not {}", TypeName(root)));
    if (!root.contains("steps")) return Fail(1, "the script has no \"steps\"");
    const Json& steps = root.at("steps");
    const std::vector<std::size_t> starts = StepLocator(text).Locate();
    if (!steps.is_array()) return Fail(1, fmt::format("\"steps\" must be an array, not {}", TypeName(steps)));

    const std::vector<int> lines = LinesAt(text, starts);
    ScriptParseResult result;
    result.steps.reserve(steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const int line = i < lines.size() ? lines[i] : 1;
        try {
            ScriptStep step = ParseStep(steps[i], conditions);
            step.line = line;
            result.steps.push_back(std::move(step));
        } catch (const StepError& e) {
            return Fail(line, fmt::format("step {}: {}", i + 1, e.message));
        }
    }
    return result;
}

ScriptParseResult InputScript::LoadFile(const std::filesystem::path& file, const ScriptConditions* conditions) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        // errorLine stays 0, which no position in a script can have, since lines count from 1.
        ScriptParseResult r;
        r.error = "cannot read the script " + file.string();
        return r;
    }
    std::ostringstream text;
    // An empty file gives an empty text, which Parse refuses as invalid JSON.
    text << in.rdbuf();
    return Parse(text.str(), conditions);
}

// Returns the same words as the JSON keys in kKinds, so a renamed kind must be changed in both.
std::string_view InputScript::KindName(ScriptStep::Kind kind) {
    switch (kind) {
        case Kind::Click: return "click";
        case Kind::Press: return "press";
        case Kind::Hold: return "hold";
        case Kind::Release: return "release";
        case Kind::Axis: return "axis";
        case Kind::Back: return "back";
        case Kind::Wait: return "wait";
        case Kind::WaitUntil: return "waitUntil";
        case Kind::Screenshot: return "screenshot";
        case Kind::DebugAction: return "debugAction";
    }
    // Reached only by a value outside the enum, since each kind returns above.
    return "?";
}

}  // namespace engine
