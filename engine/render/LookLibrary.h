#pragma once
// Looks stand in for art files: a name maps to a colour, a shape, an optional
// label or glyph and an optional pattern (so scrolling textures show). Read
// from assets/looks.json: { "name": {"color":"#RRGGBB[AA]", "shape":
// "rect|rounded|circle|ring|glyph", "label":"...", "glyph":"★",
// "labelColor":"#...", "pattern":"stripes|checker", "radius":0.25,
// "thickness":0.2, "figure": {...}} }. A "figure" draws the fighter's own
// figure over the shape, standing in the fighter's colours: {"body":"#...",
// "accent":"#...", "build":1, "head":1, "frame":"full|bust", "shade":true}
// ("bust" fills the look with head and shoulders; "shade" draws it as a dark
// silhouette, a fighter not yet met). With a figure the label sits in a band
// along the bottom instead of the centre. A name ending in '*' is a family default for every
// name that starts with the part before it (the longest such prefix wins).
// An unknown name resolves to a magenta and black placeholder and is
// reported once. A World service: world.Service<LookLibrary>().
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/render/PixelCanvas.h"

namespace engine {

class World;

enum class LookShape { Rect, Rounded, Circle, Ring, Glyph };

enum class FigureFrame { Full, Bust };

struct LookFigure {
    Color body = Color::White();
    Color accent = Color::Black();
    float build = 1;
    float head = 1;
    FigureFrame frame = FigureFrame::Full;
    bool shade = false;
};

struct Look {
    Color color = Color::White();
    LookShape shape = LookShape::Rect;
    std::string label;          // drawn centred over the shape
    std::string glyph;          // the character of a glyph look
    Color labelColor = Color::White();
    PatternKind pattern = PatternKind::None;
    float cornerRadius = 0.25f;  // share of the shorter side, rounded rectangles
    float ringThickness = 0.2f;  // share of the radius, rings
    bool placeholder = false;    // the stand-in for an unknown name
    std::optional<LookFigure> figure;
};

class LookLibrary {
public:
    // Empty; LoadFile adds looks.
    LookLibrary() = default;
    // Loads "looks" from the World's asset root.
    explicit LookLibrary(World& world);

    // Adds (or replaces) the looks of a file; false, with a log line, when it cannot be read.
    bool LoadFile(const std::filesystem::path& file);
    // Adds the looks of a parsed document; bad entries are reported and skipped.
    int LoadJson(const nlohmann::json& document, std::string_view source);
    void Define(std::string name, Look look);

    // The look of a name (exact, else its family), or null.
    [[nodiscard]] const Look* Find(std::string_view name) const;
    // Find, or the placeholder (reported once per name).
    [[nodiscard]] const Look& Resolve(std::string_view name);
    [[nodiscard]] bool Has(std::string_view name) const { return Find(name) != nullptr; }
    [[nodiscard]] std::size_t size() const { return looks_.size() + families_.size(); }

    [[nodiscard]] static const Look& Placeholder();
    // Reads one entry; false when it is not a look.
    [[nodiscard]] static bool ParseLook(const nlohmann::json& entry, Look& out, std::string& error);

private:
    std::map<std::string, Look, std::less<>> looks_;
    std::map<std::string, Look, std::less<>> families_;  // by prefix
    std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
