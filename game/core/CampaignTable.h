#pragma once
// The story campaign's layout ("DataTable/CampaignTable"): for each chapter
// the arena its level map selects and, for each of its 15 level nodes, the
// opponent fought there. The chapter map templates ("ui/Map/Map" + chapter
// + 1) take their nodes' opponents (charId) from here, so the level map's
// list of opponents (SelectLevelView.ListEnemyId) is ListEnemyId(chapter).
//
// Levels 4, 9 and 14 of every chapter are bosses. The arena of a chapter is
// chapter mod the number of battle maps, the rule the level map applies.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct CampaignLevel {
    int levelId = 0;  // 0..14 within the chapter
    int charId = 0;   // opponent number (ConfigFighter row)
    bool isLevelBoss = false;

    template <class V>
    void Fields(V& v) {
        v("levelId", levelId);
        v("charId", charId);
        v("isLevelBoss", isLevelBoss);
    }
};

struct CampaignChapter {
    int mapId = 0;  // chapter index, 0-based
    std::string name;
    int arena = 0;  // ConfigBattleMap row
    std::vector<CampaignLevel> levels;

    template <class V>
    void Fields(V& v) {
        v("mapId", mapId);
        v("name", name);
        v("arena", arena);
        v("levels", levels);
    }
};

class CampaignTable {
public:
    static constexpr const char* kPath = "DataTable/CampaignTable";

    std::vector<CampaignChapter> chapters;

    // Chapter `chapter`; null (logged once) when there is none.
    [[nodiscard]] const CampaignChapter* Chapter(int chapter) const;
    // The opponent of a level; -1 (logged once) for an unknown chapter or level.
    [[nodiscard]] int EnemyId(int chapter, int level) const;
    // The opponents of a chapter's level nodes, in node order (empty when unknown).
    [[nodiscard]] std::vector<int> ListEnemyId(int chapter) const;
    [[nodiscard]] static constexpr bool IsBossLevel(int level) { return level % 5 == 4; }

    // Reads the table from the current World's resources; null when missing or malformed.
    [[nodiscard]] static std::shared_ptr<const CampaignTable> Load();

    template <class V>
    void Fields(V& v) {
        v("chapters", chapters);
    }
};

}  // namespace game
