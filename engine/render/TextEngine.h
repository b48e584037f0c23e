#pragma once
// Text for both backends: fonts from files (a main face, its bold face and a
// fallback face for the characters the main one lacks, such as Japanese),
// rich-text runs, word wrapping (and wrapping between CJK characters),
// alignment of lines, and a bounded cache of finished text images so
// unchanged labels are not rasterised again each frame. The cache is bounded
// both in entries and in the bytes of its images (a size animation, such as a
// banner zooming in, leaves one large image per size behind), and each face
// keeps its few most recently used sizes open. A missing font file is
// reported once and its text is drawn as boxes.
#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/SdlPtr.h"

namespace engine {

struct TextRun;

// A laid-out, rasterised text: premultiplied ARGB, lines aligned inside it.
struct TextBlock {
    SurfacePtr surface;  // null when nothing visible
    Vec2 size;           // the layout size in pixels (may exceed the surface for trailing blank lines)
    int lineCount = 0;
};

struct TextRequest {
    std::string_view text;
    float size = 24;
    Color color = Color::White();
    bool bold = false;
    bool richText = true;
    float wrapWidth = 0;  // > 0: wrap lines at this width
    int hAlign = 0;       // 0 left, 1 centre, 2 right: how lines line up inside the block
};

class TextEngine {
public:
    TextEngine();
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    // The standard faces (DejaVu Sans, DejaVu Sans Bold, IPA Gothic).
    static std::filesystem::path DefaultRegularFont();
    static std::filesystem::path DefaultBoldFont();
    static std::filesystem::path DefaultFallbackFont();
    // Swaps the faces (forgets cached fonts and texts).
    void SetFontFiles(std::filesystem::path regular, std::filesystem::path bold, std::filesystem::path fallback);

    [[nodiscard]] std::shared_ptr<const TextBlock> Render(const TextRequest& request);
    [[nodiscard]] Vec2 Measure(std::string_view text, float size, bool richText, float maxWidth, bool bold = false);

    struct CacheStats {
        std::uint64_t hits = 0;
        std::uint64_t misses = 0;
        std::size_t entries = 0;
        std::size_t bytes = 0;  // of the images kept
    };
    [[nodiscard]] CacheStats cacheStats() const { return {hits_, misses_, lru_.size(), cacheBytes_}; }
    // Most text images kept (least recently used go first).
    void SetCacheLimit(std::size_t entries);
    // Most bytes of text images kept (least recently used go first; the
    // newest image is always kept). About twice what a busy screen shows at once.
    static constexpr std::size_t kDefaultCacheBytes = 6u << 20;
    void SetCacheBytes(std::size_t bytes);
    // Sizes each face keeps open; the least recently used one is closed for a new one.
    static constexpr std::size_t kSizesPerFace = 8;
    // Sizes open now, over every face.
    [[nodiscard]] std::size_t OpenFontCount() const;
    // Forgets every image and measure kept for this text, whatever its size
    // or colour (the labels of a screen that has gone); returns how many.
    std::size_t ReleaseText(std::string_view text);

    struct Piece;
    struct Line;
    struct Layout;

private:
    enum Face { kRegular = 0, kBold = 1, kFallback = 2, kFallbackBold = 3, kFaceCount = 4 };
    [[nodiscard]] TTF_Font* Font(int face, int px);
    [[nodiscard]] bool FaceAvailable(int face);
    [[nodiscard]] Layout Lay(const std::vector<TextRun>& runs, float wrapWidth);
    [[nodiscard]] std::unique_ptr<TextBlock> Rasterise(const Layout& layout, int hAlign);
    void SplitRun(const TextRun& run, std::vector<Piece>& out);

    struct SizedFont {
        FontPtr font;
        std::uint64_t lastUse = 0;
    };
    struct FaceSlot {
        std::filesystem::path file;
        bool synthBold = false;
        bool failed = false;
        std::map<int, SizedFont> sizes;
    };
    FaceSlot faces_[kFaceCount];
    bool reportedMissing_[kFaceCount] = {};
    std::set<char32_t> reportedGlyphs_;  // characters no face has, reported once each

    struct Entry {
        std::string key;  // ends with the text itself
        std::shared_ptr<const TextBlock> block;
    };
    std::list<Entry> lru_;
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    // Drops the entry (its image lives on with whoever still holds it).
    void Forget(std::list<Entry>::iterator entry);
    // Drops the least recently used entries beyond the limits, never the newest.
    void Trim();
    std::unordered_map<std::string, Vec2> measured_;
    std::size_t limit_ = 512;
    std::size_t byteLimit_ = kDefaultCacheBytes;
    std::size_t cacheBytes_ = 0;
    std::uint64_t fontUses_ = 0;
    std::uint64_t hits_ = 0;
    std::uint64_t misses_ = 0;
};

}  // namespace engine
