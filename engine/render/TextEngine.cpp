/*
 * Turns styled text into a premultiplied image, or only into its size, and remembers both results.
 * Text is parsed into runs, SplitRun cuts the runs into pieces of one face, Lay measures the
 * pieces and groups them into lines, and Rasterise draws the lines; Measure stops after Lay.
 * Render keeps its images in a list ordered by last use, with an index into that list, while sizes
 * sit in a separate map. The keys of both caches end with the text itself, which ReleaseText
 * relies on. Where no font can be opened, widths are estimated and boxes are drawn.
 */
#include "engine/render/TextEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/RichText.h"

namespace engine {

// The smallest unit of layout: characters of one run that share a face and are either all spaces
// or all not. SplitRun fills everything except the width, which Lay measures. A newline piece has
// no text but carries face and px, so that a blank line still gets a height.
struct TextEngine::Piece {
    std::string text;
    int face = 0;
    int px = 24;
    Color color;
    float width = 0;
    bool space = false;
    bool newline = false;
    bool glue = false;  // no line break between this piece and the one before
    // Counts characters, not bytes; the estimated width and the number of boxes drawn without a
    // font depend on it.
    int codepoints = 0;
};

struct TextEngine::Line {
    // Indices into Layout::pieces, so pieces must not be removed or reordered once lines exist.
    std::vector<std::size_t> pieces;
    float width = 0;
    int ascent = 0;
    int height = 0;
};

struct TextEngine::Layout {
    std::vector<Piece> pieces;
    std::vector<Line> lines;
    float width = 0;
    float height = 0;
};

namespace {

// One code point from UTF-8; malformed bytes read as U+FFFD, one byte each.
char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    // Checks the bound before reading the byte, so a sequence cut off at the end of the text falls
    // through to U+FFFD instead of reading past it.
    const auto cont = [&](std::size_t k) {
        return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    };
    const auto at = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(s[i + k]) & 0x3F); };
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    if ((b0 & 0xE0) == 0xC0 && cont(1)) {
        // The lead byte gives the high bits, each following byte six more: C3 A9 gives (3 << 6) |
        // 0x29 = 0xE9.
        const char32_t c = (static_cast<char32_t>(b0 & 0x1F) << 6) | at(1);
        i += 2;
        return c;
    }
    if ((b0 & 0xF0) == 0xE0 && cont(1) && cont(2)) {
        const char32_t c = (static_cast<char32_t>(b0 & 0x0F) << 12) | (at(1) << 6) | at(2);
        i += 3;
        return c;
    }
    if ((b0 & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
        const char32_t c = (static_cast<char32_t>(b0 & 0x07) << 18) | (at(1) << 12) | (at(2) << 6) | at(3);
        i += 4;
        return c;
    }
    ++i;
    return 0xFFFD;
}

// The reverse of DecodeUtf8. A malformed input byte, decoded as U+FFFD, is stored as the three
// bytes EF BF BD, so SplitRun can step back over continuation bytes to find a piece's last
// character.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Characters of scripts written without spaces: a line may break on either side.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Closing punctuation never starts a line.
bool NoBreakBefore(char32_t c) {
    // The list also holds the long vowel mark and small kana, which belong to the character before
    // them.
    switch (c) {
        case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0x300D: case 0x300F: case 0xFF09:
        case 0x3011: case 0xFF01: case 0xFF1F: case 0x30FC: case 0x3063: case 0x30C3: case 0x3083:
        case 0x3085: case 0x3087: case 0x30E3: case 0x30E5: case 0x30E7:
            return true;
        default:
            return false;
    }
}

// Rounds to whole pixels, since fonts are opened and kept per integer size. The clamp turns a size
// of 0 into 1 and 1000 into 400.
int PixelSize(float size) { return std::clamp(Mathf::RoundToInt(size), 1, 400); }

// Keys hold the raw bytes of the numbers: built every frame for every label, so no formatting.
template <class T>
void AppendRaw(std::string& key, const T& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Render adds this number when an entry is stored and Forget subtracts it when it goes, so both
// must compute it the same way or cacheBytes_ drifts.
std::size_t ImageBytes(const TextBlock& block) {
    return block.surface ? static_cast<std::size_t>(block.surface->pitch) * static_cast<std::size_t>(block.surface->h)
                         : 0;
}

// All fields of fixed size come first and the text last, so no separators are needed and the text
// can be found by its offset. A field added here must also be added to kRenderPrefix in
// ReleaseText.
std::string CacheKey(const TextRequest& r) {
    std::string key;
    key.reserve(r.text.size() + 40);
    AppendRaw(key, r.size);
    AppendRaw(key, r.color);
    const char flags[3] = {static_cast<char>(r.bold), static_cast<char>(r.richText), static_cast<char>(r.hAlign)};
    key.append(flags, 3);
    AppendRaw(key, r.wrapWidth);
    key.append(r.text);
    return key;
}

}  // namespace

TextEngine::TextEngine() {
    // A failure is only logged: the engine stays usable, and text falls back to boxes when fonts
    // cannot be opened.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) LogError(std::string("[Text] font library failed: ") + TTF_GetError());
    SetFontFiles(DefaultRegularFont(), DefaultBoldFont(), DefaultFallbackFont());
}

TextEngine::~TextEngine() = default;

std::filesystem::path TextEngine::DefaultRegularFont() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }
std::filesystem::path TextEngine::DefaultBoldFont() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; }
std::filesystem::path TextEngine::DefaultFallbackFont() {
    return "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
}

// Images and measures are dropped along with the fonts because they were made with the old faces.
// Blocks that callers still hold stay valid through their shared pointers. Clearing the reported
// flags lets a missing new file be logged again.
void TextEngine::SetFontFiles(std::filesystem::path regular, std::filesystem::path bold,
                              std::filesystem::path fallback) {
    faces_[kRegular] = FaceSlot{std::move(regular), false, false, {}};
    faces_[kBold] = FaceSlot{std::move(bold), false, false, {}};
    // The path is copied here because the next line moves it: both fallback slots use one file,
    // the second with a synthesised bold style.
    faces_[kFallback] = FaceSlot{fallback, false, false, {}};
    faces_[kFallbackBold] = FaceSlot{std::move(fallback), true, false, {}};
    for (bool& r : reportedMissing_) r = false;
    lru_.clear();
    index_.clear();
    measured_.clear();
    cacheBytes_ = 0;
}

namespace {

// The length is compared first, which keeps substr within the key and stops "b" from matching an
// entry for "ab".
bool KeyEndsWithText(const std::string& key, std::size_t prefix, std::string_view text) {
    return key.size() == prefix + text.size() && std::string_view(key).substr(prefix) == text;
}

}  // namespace

std::size_t TextEngine::ReleaseText(std::string_view text) {
    // The keys' fixed parts: see CacheKey and Measure.
    constexpr std::size_t kRenderPrefix = sizeof(float) + sizeof(Color) + 3 + sizeof(float);
    // Two floats and two flag bytes, in the order Measure writes them; the two must change
    // together.
    constexpr std::size_t kMeasurePrefix = 2 * sizeof(float) + 2;
    std::size_t released = 0;
    for (auto it = lru_.begin(); it != lru_.end();) {
        if (KeyEndsWithText(it->key, kRenderPrefix, text)) {
            // The iterator steps on before Forget erases its node; erasing from a list leaves the
            // other iterators valid.
            Forget(it++);
            ++released;
        } else {
            ++it;
        }
    }
    for (auto it = measured_.begin(); it != measured_.end();) {
        if (KeyEndsWithText(it->first, kMeasurePrefix, text)) {
            it = measured_.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

// The list node goes last, because the image size and the key are both read from it.
void TextEngine::Forget(std::list<Entry>::iterator entry) {
    cacheBytes_ -= ImageBytes(*entry->block);
    index_.erase(entry->key);
    lru_.erase(entry);
}

void TextEngine::Trim() {
    while (lru_.size() > 1 && (lru_.size() > limit_ || cacheBytes_ > byteLimit_)) Forget(std::prev(lru_.end()));
}

void TextEngine::SetCacheLimit(std::size_t entries) {
    // A limit of 0 becomes 1, matching Trim, which keeps the newest entry in any case.
    limit_ = std::max<std::size_t>(1, entries);
    Trim();
}

void TextEngine::SetCacheBytes(std::size_t bytes) {
    // Zero is allowed and leaves just the newest image. With the default of 6291456 bytes, a 2000
    // by 1000 image takes at least 8000000 and so ends up alone in the cache.
    byteLimit_ = bytes;
    Trim();
}

std::size_t TextEngine::OpenFontCount() const {
    std::size_t n = 0;
    for (const FaceSlot& slot : faces_) n += slot.sizes.size();
    return n;
}

// Returns a borrowed pointer, or null if the face cannot be opened. Each successful call marks the
// size as used, and opening a new size may close another of the same face, so the pointer should
// not be kept across such calls.
TTF_Font* TextEngine::Font(int face, int px) {
    FaceSlot& slot = faces_[face];
    if (slot.failed) return nullptr;
    if (auto it = slot.sizes.find(px); it != slot.sizes.end()) {
        it->second.lastUse = ++fontUses_;
        return it->second.font.get();
    }
    FontPtr font(TTF_OpenFont(slot.file.string().c_str(), px));
    if (!font) {
        // One failed open marks the whole face, so later calls return null at once without trying
        // the disk again until SetFontFiles resets the slot.
        slot.failed = true;
        // The bold faces stand in for each other's reports: one line per file.
        const int report = face == kFallbackBold ? kFallback : face;
        if (!reportedMissing_[report]) {
            reportedMissing_[report] = true;
            const bool isFallback = face >= kFallback;
            LogWarning("[Text] font not found: " + slot.file.string() +
                       (isFallback ? "; characters the main font lacks are drawn as boxes"
                                   : "; text in this face is drawn as boxes"));
        }
        return nullptr;
    }
    if (slot.synthBold) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
    // Taken before the move below, which leaves the local owner empty.
    TTF_Font* raw = font.get();
    // Sizes animate sometimes, and every open size holds its face's tables
    // and glyphs: the least recently used goes. Callers use a font at once,
    // or hold one face's font while asking for another face's.
    if (slot.sizes.size() >= kSizesPerFace) {
        // A linear scan is enough for at most kSizesPerFace entries. It runs before the new size
        // is added, so the new one cannot be picked, and the counter gives each use its own
        // number, so there are no ties.
        auto oldest = slot.sizes.begin();
        for (auto it = slot.sizes.begin(); it != slot.sizes.end(); ++it)
            if (it->second.lastUse < oldest->second.lastUse) oldest = it;
        slot.sizes.erase(oldest);
    }
    slot.sizes.emplace(px, SizedFont{std::move(font), ++fontUses_});
    return raw;
}

// Probes with size 16, which stays open afterwards and takes one of the face's places. SplitRun
// calls it before fetching the font it works with.
bool TextEngine::FaceAvailable(int face) { return Font(face, 16) != nullptr; }

// Appends to the pieces of earlier runs, so joins across a run border are seen. Each character
// gets a face, then either extends the last piece or starts a new one. "ab", two CJK characters
// and "c" give four pieces, with a break allowed between any two of them.
void TextEngine::SplitRun(const TextRun& run, std::vector<Piece>& out) {
    const int px = PixelSize(run.size);
    int mainFace = run.bold ? kBold : kRegular;
    if (run.bold && !FaceAvailable(kBold)) mainFace = kRegular;  // plain beats boxes
    const int backFace = run.bold ? kFallbackBold : kFallback;
    TTF_Font* mainFont = Font(mainFace, px);
    TTF_Font* backFont = nullptr;
    // The fallback font is asked for at most once per run, and only when the main face lacks a
    // character, so plain text does not open it.
    bool backChecked = false;
    // Stops a run's first character from extending the previous run's piece, which may differ in
    // colour or size.
    bool firstInRun = true;
    const std::string_view text = run.text;
    std::size_t i = 0;
    while (i < text.size()) {
        const char32_t c = DecodeUtf8(text, i);
        if (c == '\r') continue;
        // Fetched anew for each character, because push_back may move the pieces in memory.
        Piece* last = out.empty() ? nullptr : &out.back();
        if (c == '\n') {
            Piece p;
            p.newline = true;
            p.px = px;
            p.face = mainFace;
            out.push_back(std::move(p));
            firstInRun = false;
            continue;
        }
        // Spaces skip the fallback lookup and stay in the main face. A no-break space is not
        // listed and so counts as part of a word.
        const bool space = c == ' ' || c == '\t' || c == 0x3000;
        int face = mainFace;
        if (!space && mainFont != nullptr && TTF_GlyphIsProvided32(mainFont, static_cast<Uint32>(c)) == 0) {
            if (!backChecked) {
                backFont = Font(backFace, px);
                backChecked = true;
            }
            if (backFont != nullptr && TTF_GlyphIsProvided32(backFont, static_cast<Uint32>(c)) != 0) {
                face = backFace;
            } else if (c > 0x20 && reportedGlyphs_.insert(c).second) {
                char code[16];
                std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
                LogWarning(std::string("[Text] no font has the character ") + code + "; it is drawn as a box");
            }
        }
        const bool cjk = IsCjk(c);
        // Extend the last piece while the character continues the same word in the same font.
        bool extend = false;
        if (last != nullptr && !last->newline && !firstInRun && last->face == face) {
            if (space && last->space) extend = true;
            if (!space && !last->space && !cjk && !last->text.empty()) {
                // a word piece whose last character is not CJK
                std::size_t k = last->text.size() - 1;
                while (k > 0 && (static_cast<unsigned char>(last->text[k]) & 0xC0) == 0x80) --k;
                // Decoding advances its index, so a copy is passed. A CJK character is never
                // extended, which leaves a possible break after it.
                std::size_t kk = k;
                extend = !IsCjk(DecodeUtf8(last->text, kk));
            }
        }
        if (extend) {
            AppendUtf8(last->text, c);
            ++last->codepoints;
        } else {
            Piece p;
            p.face = face;
            p.px = px;
            p.color = run.color;
            p.space = space;
            AppendUtf8(p.text, c);
            p.codepoints = 1;
            if (last != nullptr && !last->newline && !space && !last->space) {
                // Two non-space pieces side by side: a break is allowed only next to CJK.
                std::size_t k = last->text.size() - 1;
                while (k > 0 && (static_cast<unsigned char>(last->text[k]) & 0xC0) == 0x80) --k;
                const char32_t prev = DecodeUtf8(last->text, k);
                // Glue keeps a word whole when its face or run changes midway: "ab" followed by a
                // bold "cd" still wraps as one word.
                p.glue = NoBreakBefore(c) || !(cjk || IsCjk(prev));
            }
            out.push_back(std::move(p));
        }
        firstInRun = false;
    }
}

// Measures every piece, then fills lines greedily, cluster by cluster. A wrapWidth of 0 or less
// breaks only at newlines. Empty text still gives one line, as high as the first run's size, or 24
// pixels with no runs.
TextEngine::Layout TextEngine::Lay(const std::vector<TextRun>& runs, float wrapWidth) {
    Layout layout;
    for (const TextRun& run : runs) SplitRun(run, layout.pieces);
    int basePx = runs.empty() ? 24 : PixelSize(runs.front().size);
    for (Piece& p : layout.pieces) {
        if (p.newline) continue;
        TTF_Font* font = Font(p.face, p.px);
        int w = 0, h = 0;
        if (font != nullptr && TTF_SizeUTF8(font, p.text.c_str(), &w, &h) == 0) {
            p.width = static_cast<float>(w);
        } else {
            // Estimate without a font: five letters at 24 px take 5 * 24 * 0.6 = 72 pixels, one
            // space 7.2.
            p.width = static_cast<float>(p.codepoints) * p.px * (p.space ? 0.3f : 0.6f);
        }
    }
    const auto metrics = [this](const Piece& p, int& ascent, int& height) {
        if (TTF_Font* f = Font(p.face, p.px)) {
            ascent = TTF_FontAscent(f);
            height = TTF_FontLineSkip(f);
        } else {
            ascent = Mathf::RoundToInt(p.px * 0.9f);
            height = Mathf::RoundToInt(p.px * 1.2f);
        }
    };
    Line line;
    const auto finish = [&](Line& l) {
        // Trailing spaces take no room.
        float w = 0, tail = 0;
        // Spaces count only once a later word follows them: widths 30, space 8, 20, space 8 give
        // 30 + 8 + 20 = 58.
        for (std::size_t idx : l.pieces) {
            const Piece& p = layout.pieces[idx];
            if (p.space) {
                tail += p.width;
            } else {
                w += tail + p.width;
                tail = 0;
            }
        }
        l.width = w;
        // Only a line that got no height from a piece or a newline comes here, such as the blank
        // one after a final newline.
        if (l.height == 0) {
            Piece probe;
            probe.face = kRegular;
            probe.px = basePx;
            metrics(probe, l.ascent, l.height);
        }
        layout.width = std::max(layout.width, l.width);
        layout.height += static_cast<float>(l.height);
        layout.lines.push_back(std::move(l));
        l = Line{};
    };
    float x = 0;
    const std::size_t n = layout.pieces.size();
    std::size_t i = 0;
    while (i < n) {
        Piece& p = layout.pieces[i];
        if (p.newline) {
            int a = 0, h = 0;
            metrics(p, a, h);
            // A newline sets the height of an otherwise empty line only; a line with text keeps
            // the height of its own pieces.
            if (line.pieces.empty()) {
                line.ascent = a;
                line.height = h;
            }
            finish(line);
            x = 0;
            ++i;
            continue;
        }
        // The cluster: this piece and the ones glued to it.
        std::size_t end = i + 1;
        float w = p.width;
        while (end < n && layout.pieces[end].glue) w += layout.pieces[end++].width;
        // The first line keeps its leading spaces, as does every line when wrapping is off. With
        // wrapping on, spaces right after an explicit newline are dropped.
        if (p.space && line.pieces.empty() && !layout.lines.empty() && wrapWidth > 0) {
            i = end;  // a wrapped line does not start with the space that broke it
            continue;
        }
        // At width 100 with 60 used, a cluster of 40 stays and one of 41 moves down; the half
        // pixel absorbs fractions. Spaces never cause a break, they hang past the edge. A cluster
        // wider than the limit gets a line to itself and overflows rather than being split.
        if (wrapWidth > 0 && !p.space && !line.pieces.empty() && x + w > wrapWidth + 0.5f) {
            finish(line);
            x = 0;
        }
        for (std::size_t k = i; k < end; ++k) {
            int a = 0, h = 0;
            metrics(layout.pieces[k], a, h);
            line.ascent = std::max(line.ascent, a);
            line.height = std::max(line.height, h);
            line.pieces.push_back(k);
        }
        x += w;
        i = end;
    }
    // A final newline adds a blank line, so "a\n" has two lines.
    if (!line.pieces.empty() || layout.lines.empty() || (n > 0 && layout.pieces.back().newline)) finish(line);
    return layout;
}

// The block reports the full layout size and line count even when the image is clamped, or absent
// because nothing has width.
std::unique_ptr<TextBlock> TextEngine::Rasterise(const Layout& layout, int hAlign) {
    auto block = std::make_unique<TextBlock>();
    block->size = {std::ceil(layout.width), layout.height};
    block->lineCount = static_cast<int>(layout.lines.size());
    // Beyond this nothing fits on any screen; the rest would only cost memory.
    constexpr int kMaxSide = 8192;
    const int w = std::min(kMaxSide, Mathf::CeilToInt(layout.width));
    const int h = std::min(kMaxSide, Mathf::CeilToInt(layout.height));
    if (w <= 0 || h <= 0) return block;
    block->surface = MakeArgbSurface(w, h);
    if (!block->surface) return block;
    SDL_FillRect(block->surface.get(), nullptr, 0);
    PixelCanvas canvas;
    canvas.SetTarget(block->surface.get());
    float top = 0;
    for (const Line& line : layout.lines) {
        float x = hAlign == 1 ? (layout.width - line.width) / 2 : (hAlign == 2 ? layout.width - line.width : 0);
        // Lines start on whole pixels: a 61 wide line centred in 100 starts at 19, not 19.5.
        x = std::floor(x);
        for (std::size_t idx : line.pieces) {
            const Piece& p = layout.pieces[idx];
            if (x >= static_cast<float>(w)) break;  // the rest of the line is past the clamp
            if (!p.space) {
                TTF_Font* font = Font(p.face, p.px);
                // A word wider than the image: only the part that can show is drawn.
                std::string_view shown = p.text;
                if (p.width > static_cast<float>(kMaxSide) && p.codepoints > 1) {
                    const float each = p.width / static_cast<float>(p.codepoints);
                    // For 2000 characters 20000 pixels wide, each takes 10, so from x = 0 in an
                    // 8192 wide image 819 + 1 = 820 are kept. Cutting by decoded characters avoids
                    // splitting a UTF-8 sequence.
                    const int keep = std::max(1, static_cast<int>((static_cast<float>(w) - x) / each) + 1);
                    std::size_t cut = 0;
                    for (int k = 0; k < keep && cut < shown.size(); ++k) (void)DecodeUtf8(shown, cut);
                    shown = shown.substr(0, cut);
                }
                const std::string shownText(shown);
                const int ascent = font != nullptr ? TTF_FontAscent(font) : Mathf::RoundToInt(p.px * 0.9f);
                // Puts pieces of different sizes on one baseline: with a line ascent of 30, a
                // piece with ascent 22 starts 8 pixels lower.
                const float y = top + static_cast<float>(line.ascent - ascent);
                SurfacePtr glyphs(font != nullptr ? TTF_RenderUTF8_Blended(font, shownText.c_str(), SDL_Color{255, 255, 255, 255})
                                                  : nullptr);
                // The loop below reads coverage from the top byte of each pixel, which holds alpha
                // only in this format.
                if (glyphs && glyphs->format->format != SDL_PIXELFORMAT_ARGB8888)
                    glyphs.reset(SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_ARGB8888, 0));
                if (glyphs) {
                    // Glyph coverage in the alpha channel becomes the run's colour.
                    SDL_LockSurface(glyphs.get());
                    auto* px = static_cast<std::uint8_t*>(glyphs->pixels);
                    const Color c = p.color;
                    for (int gy = 0; gy < glyphs->h; ++gy) {
                        // The pitch is in bytes and may exceed the row's width, so rows are
                        // stepped on the byte pointer.
                        auto* row = reinterpret_cast<std::uint32_t*>(px + static_cast<std::ptrdiff_t>(gy) * glyphs->pitch);
                        for (int gx = 0; gx < glyphs->w; ++gx) {
                            const float cov = static_cast<float>(row[gx] >> 24) / 255.0f;
                            row[gx] = cov > 0 ? PixelCanvas::Pack(c.WithAlpha(c.a * cov)) : 0;
                        }
                    }
                    SDL_UnlockSurface(glyphs.get());
                    canvas.Blit(*glyphs, Rect{x, y, static_cast<float>(glyphs->w), static_cast<float>(glyphs->h)},
                                BlitOptions{});
                } else {
                    // No font: one hollow box per character keeps the text's place visible.
                    const float step = p.width / static_cast<float>(std::max(1, p.codepoints));
                    // At 24 px an estimated character is 14.4 wide, giving a box of 11.52 by 19.2
                    // that stands on the baseline.
                    const float bh = p.px * 0.8f;
                    for (int k = 0; k < p.codepoints; ++k) {
                        const float bx = x + step * static_cast<float>(k) + step * 0.1f;
                        const Rect box{bx, top + static_cast<float>(line.ascent) - bh, step * 0.8f, bh};
                        canvas.FillRect({box.x, box.y, box.width, 1}, p.color);
                        canvas.FillRect({box.x, box.yMax() - 1, box.width, 1}, p.color);
                        canvas.FillRect({box.x, box.y, 1, box.height}, p.color);
                        canvas.FillRect({box.xMax() - 1, box.y, 1, box.height}, p.color);
                    }
                }
            }
            x += p.width;
        }
        top += static_cast<float>(line.height);
        if (top >= static_cast<float>(h)) break;
    }
    return block;
}

std::shared_ptr<const TextBlock> TextEngine::Render(const TextRequest& request) {
    std::string key = CacheKey(request);
    if (auto it = index_.find(key); it != index_.end()) {
        ++hits_;
        // Splicing moves the node to the front without copying it, so the iterator stored in the
        // index stays valid.
        lru_.splice(lru_.begin(), lru_, it->second);
        return it->second->block;
    }
    ++misses_;
    TextRun base;
    base.size = request.size;
    base.color = request.color;
    base.bold = request.bold;
    const auto runs = RichText::Parse(request.text, base, request.richText);
    std::shared_ptr<const TextBlock> block = Rasterise(Lay(runs, request.wrapWidth), request.hAlign);
    // The key is copied into the list before the next line moves it into the index. Trim runs
    // last, once the new image is counted.
    lru_.push_front(Entry{key, block});
    index_[std::move(key)] = lru_.begin();
    cacheBytes_ += ImageBytes(*block);
    Trim();
    return block;
}

// Uses the same Lay and the same rounding up as Render, so both give one size for the same text
// and style. Colour is left out of the key because it does not affect layout.
Vec2 TextEngine::Measure(std::string_view text, float size, bool richText, float maxWidth, bool bold) {
    std::string key;
    AppendRaw(key, size);
    AppendRaw(key, maxWidth);
    const char flags[2] = {static_cast<char>(richText), static_cast<char>(bold)};
    key.append(flags, 2);
    key.append(text);
    if (auto it = measured_.find(key); it != measured_.end()) return it->second;
    TextRun base;
    base.size = size;
    base.bold = bold;
    const Layout layout = Lay(RichText::Parse(text, base, richText), maxWidth);
    const Vec2 result{std::ceil(layout.width), layout.height};
    // There is no order of use here: the first miss after the map has passed 4096 entries empties
    // it, and sizes are measured again on demand.
    if (measured_.size() > 4096) measured_.clear();
    measured_.emplace(std::move(key), result);
    return result;
}

}  // namespace engine
