/*
 * Turns marked-up label text into runs of one style each. Tokenise cuts the text into plain pieces
 * and the tags ReadTag understands, then marks the tags that pair up in order. Parse walks those
 * tokens with a stack of styles: a valid opening tag pushes a changed copy of the top style and
 * its closing tag pops it. Tokens are views into the caller's text, which has to outlive them,
 * while the finished runs own their strings.
 */
#include "engine/render/RichText.h"

#include <cstdlib>
#include <optional>

namespace engine {
namespace {

enum class TagKind { Color, Bold, Size };

// Joined in order, the raw views give back the whole input, so a tag that finds no partner can be
// shown exactly as typed. The color and size fields matter only on opening tags of that kind.
struct Token {
    std::string_view raw;
    bool isTag = false;
    bool closing = false;
    TagKind kind = TagKind::Bold;
    Color color;
    float size = 0;
    bool valid = false;  // set once matched with its partner
    int partner = -1;
};

std::optional<Color> NamedColor(std::string_view name) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static const Named kNames[] = {
        {"white", Color::White()}, {"black", Color::Black()}, {"red", Color::Red()},
        {"green", Color::FromBytes(0, 128, 0)}, {"blue", Color::Blue()}, {"yellow", Color::FromBytes(255, 255, 0)},
        {"orange", Color::FromBytes(255, 165, 0)}, {"grey", Color::FromBytes(128, 128, 128)},
        {"gray", Color::FromBytes(128, 128, 128)}, {"cyan", Color::FromBytes(0, 255, 255)},
        {"magenta", Color::FromBytes(255, 0, 255)}, {"purple", Color::FromBytes(128, 0, 128)},
    };
    for (const Named& n : kNames)
        if (n.name == name) return n.color;
    return std::nullopt;
}

// Reads "<...>" at text[pos]; false when it is not a tag we know.
bool ReadTag(std::string_view body, Token& t) {
    if (body.empty()) return false;
    if (body.front() == '/') {
        t.closing = true;
        body.remove_prefix(1);
        if (body == "color") t.kind = TagKind::Color;
        else if (body == "b") t.kind = TagKind::Bold;
        else if (body == "size") t.kind = TagKind::Size;
        else return false;
        return true;
    }
    if (body == "b") {
        t.kind = TagKind::Bold;
        return true;
    }
    const auto eq = body.find('=');
    if (eq == std::string_view::npos) return false;
    const std::string_view name = body.substr(0, eq);
    std::string_view value = body.substr(eq + 1);
    // Quotes are dropped only as a matching pair. The length check keeps a lone quote character
    // from counting as both ends of one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (name == "color") {
        t.kind = TagKind::Color;
        if (!value.empty() && value.front() == '#') {
            // A string_view has no terminating zero, so the value is copied before it is passed on
            // as a C string; the size branch does the same for strtod.
            const std::string hex(value);
            return ParseHtmlColor(hex.c_str(), t.color);
        }
        if (auto named = NamedColor(value)) {
            t.color = *named;
            return true;
        }
        return false;
    }
    if (name == "size") {
        t.kind = TagKind::Size;
        if (value.empty() || value.size() > 8) return false;
        const std::string digits(value);
        char* end = nullptr;
        const double v = std::strtod(digits.c_str(), &end);
        // The whole value must be a number from 1 to 500: "12px" fails on the leftover "px".
        // Writing !(v >= 1) instead of v < 1 also turns away NaN.
        if (end == digits.c_str() || *end != '\0' || !(v >= 1) || v > 500) return false;
        t.size = static_cast<float>(v);
        return true;
    }
    return false;
}

std::vector<Token> Tokenise(std::string_view text) {
    std::vector<Token> out;
    std::size_t pos = 0, textStart = 0;
    // Emits the plain text gathered since the last accepted tag. Two tags in a row leave nothing
    // between them and add no token.
    const auto flushText = [&](std::size_t end) {
        if (end <= textStart) return;
        Token t;
        t.raw = text.substr(textStart, end - textStart);
        out.push_back(t);
    };
    while (pos < text.size()) {
        if (text[pos] != '<') {
            ++pos;
            continue;
        }
        const auto close = text.find('>', pos + 1);
        const auto nextOpen = text.find('<', pos + 1);
        // With another '<' before the next '>', this one cannot start a tag. In "1<2 <b>x</b>" the
        // first '<' is passed over as text and the scan still finds <b>.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            ++pos;
            continue;
        }
        Token tag;
        tag.raw = text.substr(pos, close - pos + 1);
        if (!ReadTag(text.substr(pos + 1, close - pos - 1), tag)) {
            pos = close + 1;  // stays part of the text around it
            continue;
        }
        flushText(pos);
        tag.isTag = true;
        out.push_back(tag);
        pos = close + 1;
        textStart = pos;
    }
    flushText(text.size());
    // Pair the tags: a closing tag matches the innermost open one of its kind
    // only when that one is on top; anything else stays text.
    std::vector<int> open;
    // For "<b><color=red>x</b></color>" the stack holds b and color when </b> arrives; color is on
    // top, so </b> stays unpaired. Then </color> matches and <b> is left open, giving "<b>" in the
    // base style and "x</b>" in red.
    for (int i = 0; i < static_cast<int>(out.size()); ++i) {
        Token& t = out[static_cast<std::size_t>(i)];
        if (!t.isTag) continue;
        if (!t.closing) {
            open.push_back(i);
        } else if (!open.empty() && out[static_cast<std::size_t>(open.back())].kind == t.kind) {
            Token& o = out[static_cast<std::size_t>(open.back())];
            o.valid = t.valid = true;
            o.partner = i;
            t.partner = open.back();
            open.pop_back();
        }
    }
    return out;
}

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, const TextRun& base, bool markup) {
    std::vector<TextRun> runs;
    const auto append = [&runs](std::string_view piece, const TextRun& style) {
        if (piece.empty()) return;
        // Compares each style field by hand, leaving out the text. A style field added to TextRun
        // has to be added here too, or runs that differ in it would be merged.
        if (!runs.empty() && runs.back().color == style.color && runs.back().bold == style.bold &&
            runs.back().size == style.size) {
            runs.back().text.append(piece);
            return;
        }
        TextRun r = style;
        r.text = std::string(piece);
        runs.push_back(std::move(r));
    };
    TextRun plain = base;
    plain.text.clear();
    if (!markup) {
        append(text, plain);
        return runs;
    }
    // The base style sits at the bottom and is not popped, so styles.back() is valid throughout
    // the loop.
    std::vector<TextRun> styles{plain};
    for (const Token& t : Tokenise(text)) {
        if (!t.isTag || !t.valid) {
            append(t.raw, styles.back());
            continue;
        }
        if (t.closing) {
            if (styles.size() > 1) styles.pop_back();
            continue;
        }
        // Starting from a copy of the current style lets nested tags add up: <size=30> inside <b>
        // is bold and 30.
        TextRun next = styles.back();
        switch (t.kind) {
            case TagKind::Color: next.color = t.color; break;
            case TagKind::Bold: next.bold = true; break;
            case TagKind::Size: next.size = t.size; break;
        }
        styles.push_back(next);
    }
    return runs;
}

std::string RichText::StripTags(std::string_view text) {
    std::string out;
    // The base style does not matter here, since only the text of the runs is joined.
    for (const TextRun& r : Parse(text, TextRun{}, true)) out += r.text;
    return out;
}

}  // namespace engine
