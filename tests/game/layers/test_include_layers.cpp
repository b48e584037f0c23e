// The folders of game/ stand in layers (README, "Layout"): a file may include
// headers of its own layer and of the layers below, never of one above.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/support/SourceTree.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Bottom first; folders with the same number share a layer.
const std::map<std::string, int> kLayers = {
    {"core", 0},                                // data store, records, tables, profile, clock, timers, game state
    {"services", 1},                            // ads, analytics, notifications, remote values
    {"ui", 2},                                  // views, dialogs, curtains, the top bar, menu navigation
    {"fighters", 3}, {"heroes", 3},             // the fighters and the heroes' stats
    {"battle", 4},                              // the match, its HUD, camera, skills, tutorial
    {"rewards", 5}, {"shop", 5}, {"modes", 5},  // the feature screens
    {"flow", 6},                                // start-up, scene flow, the registration of everything
};

// Edges allowed to run up the order, each named by file and header (none are
// left). An entry that no longer occurs fails too, so this list only shrinks.
const std::set<std::pair<std::string, std::string>> kStillAllowed = {};

struct Edge {
    std::string file;    // relative to the checkout, "game/core/A.cpp"
    std::string header;  // as included, "game/ui/B.h"
};

// "game/<folder>/..." -> folder; files right under game/ have none.
std::optional<std::string> FolderOf(const std::string& path) {
    const auto first = path.find('/');
    const auto second = path.find('/', first + 1);
    if (first == std::string::npos || second == std::string::npos) return std::nullopt;
    return path.substr(first + 1, second - first - 1);
}

// The header a line includes when it is an include of a game/ header
// (`#include "game/..."` or `<game/...>`, spaces allowed around the `#`).
std::optional<std::string> IncludedGameHeader(const std::string& line) {
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return std::nullopt;
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return std::nullopt;
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || (line[i] != '"' && line[i] != '<')) return std::nullopt;
    const char close = line[i] == '"' ? '"' : '>';
    const std::size_t end = line.find(close, i + 1);
    if (end == std::string::npos) return std::nullopt;
    std::string header = line.substr(i + 1, end - i - 1);
    if (header.rfind("game/", 0) != 0 || header.size() == 5) return std::nullopt;
    return header;
}

// Every include of a game/ header in the sources under `checkout`/game.
std::vector<Edge> GameIncludes(const fs::path& checkout) {
    std::vector<Edge> edges;
    for (const auto& entry : fs::recursive_directory_iterator(checkout / "game")) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string file = fs::relative(entry.path(), checkout).generic_string();
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line))
            if (auto header = IncludedGameHeader(line)) edges.push_back({file, *header});
    }
    std::sort(edges.begin(), edges.end(),
              [](const Edge& a, const Edge& b) { return std::tie(a.file, a.header) < std::tie(b.file, b.header); });
    return edges;
}

struct Findings {
    std::vector<std::string> upward;    // "file includes header, a layer above it"
    std::vector<std::string> unplaced;  // files or headers in a folder with no layer
    std::set<std::pair<std::string, std::string>> allowedSeen;
};

Findings Check(const fs::path& checkout, const std::map<std::string, int>& layers,
               const std::set<std::pair<std::string, std::string>>& allowed) {
    Findings out;
    auto layerOf = [&](const std::string& path) -> std::optional<int> {
        const auto folder = FolderOf(path);
        if (!folder) return std::nullopt;
        const auto found = layers.find(*folder);
        if (found == layers.end()) return std::nullopt;
        return found->second;
    };
    for (const Edge& e : GameIncludes(checkout)) {
        const auto from = layerOf(e.file);
        const auto to = layerOf(e.header);
        if (!from) {
            out.unplaced.push_back(e.file + " (its folder has no layer)");
            continue;
        }
        if (!to) {
            out.unplaced.push_back(e.file + " includes " + e.header + " (a folder with no layer)");
            continue;
        }
        if (*to <= *from) continue;
        if (allowed.count({e.file, e.header}) != 0) {
            out.allowedSeen.insert({e.file, e.header});
            continue;
        }
        out.upward.push_back(e.file + " includes " + e.header + ", a layer above it");
    }
    return out;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += "\n  " + l;
    return all;
}

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

}  // namespace

TEST(IncludeLayers, EveryIncludeOfGameRunsDownTheLayers) {
    const fs::path checkout = test_support::SourceTree();
    ASSERT_TRUE(fs::is_directory(checkout / "game")) << checkout;
    const Findings found = Check(checkout, kLayers, kStillAllowed);
    EXPECT_TRUE(found.upward.empty()) << "includes that run up the layers:" << Lines(found.upward);
    EXPECT_TRUE(found.unplaced.empty()) << "give these folders a layer:" << Lines(found.unplaced);
    std::vector<std::string> stale;
    for (const auto& entry : kStillAllowed)
        if (found.allowedSeen.count(entry) == 0) stale.push_back(entry.first + " -> " + entry.second);
    EXPECT_TRUE(stale.empty()) << "allowed edges that are gone; drop them from the list:" << Lines(stale);
}

// The checker itself, on a small tree: down and sideways pass; up, an
// unknown folder and a file loose in game/ are named with their header.
TEST(IncludeLayers, TheCheckNamesTheFileAndTheHeader) {
    testsupport::TempDir dir("layers");
    const std::map<std::string, int> layers = {{"low", 0}, {"mid", 1}, {"twin", 1}, {"top", 2}};
    Write(dir / "game/low/A.h", "#pragma once\n#include <vector>\n");
    Write(dir / "game/mid/B.cpp", "#include \"game/mid/B.h\"\n#include \"game/low/A.h\"\n#include \"game/twin/T.h\"\n");
    Write(dir / "game/mid/B.h", "#pragma once\n// #include \"game/top/C.h\" in a comment\n");
    Write(dir / "game/low/Up.cpp", "  #  include <game/top/C.h>\n#include \"game/mid/B.h\"\n");
    Write(dir / "game/top/C.h", "#include \"game/low/A.h\"\n#include \"game/odd/D.h\"\n");
    Write(dir / "game/Loose.cpp", "#include \"game/low/A.h\"\n");

    const Findings found = Check(dir.path(), layers, {{"game/low/Up.cpp", "game/mid/B.h"}});
    EXPECT_EQ(found.upward, std::vector<std::string>{"game/low/Up.cpp includes game/top/C.h, a layer above it"});
    EXPECT_EQ(found.unplaced, (std::vector<std::string>{"game/Loose.cpp (its folder has no layer)",
                                                        "game/top/C.h includes game/odd/D.h (a folder with no layer)"}));
    EXPECT_EQ(found.allowedSeen.size(), 1u);
}
