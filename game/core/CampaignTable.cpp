/*
 * Loads the campaign layout from JSON and answers lookups on it. EnemyId and ListEnemyId both go
 * through Chapter, which does the range check and the logging, so they only have to handle null.
 */
#include "game/core/CampaignTable.h"

#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/serial/JsonRecord.h"
#include "game/core/BNDataTable.h"

namespace game {

const CampaignChapter* CampaignTable::Chapter(int chapter) const {
    // The negative test comes first, since a cast of -1 to size_t would be a huge number.
    if (chapter >= 0 && static_cast<std::size_t>(chapter) < chapters.size())
        return &chapters[static_cast<std::size_t>(chapter)];
    LogDesignDataOnce("[CampaignTable] chapter " + std::to_string(chapter) + " does not exist (" +
                      std::to_string(chapters.size()) + " chapters)");
    return nullptr;
}

int CampaignTable::EnemyId(int chapter, int level) const {
    const CampaignChapter* c = Chapter(chapter);
    if (c == nullptr) return -1;
    // Matches on levelId and not on position, so the order of nodes does not matter; the first
    // match wins. ListEnemyId, in contrast, follows node order.
    for (const CampaignLevel& node : c->levels)
        if (node.levelId == level) return node.charId;
    LogDesignDataOnce("[CampaignTable] chapter " + std::to_string(chapter) + " has no level " + std::to_string(level));
    return -1;
}

std::vector<int> CampaignTable::ListEnemyId(int chapter) const {
    std::vector<int> ids;
    if (const CampaignChapter* c = Chapter(chapter))
        for (const CampaignLevel& node : c->levels) ids.push_back(node.charId);
    return ids;
}

std::shared_ptr<const CampaignTable> CampaignTable::Load() {
    auto asset = engine::World::Current().Service<engine::Resources>().Load<engine::JsonAsset>(kPath);
    // A file without "chapters" is refused here, so it cannot pass as an empty table.
    if (!asset || !asset->json.is_object() || !asset->json.contains("chapters")) return nullptr;
    auto table = std::make_shared<CampaignTable>();
    if (!engine::ReadInto(asset->json, *table)) return nullptr;
    return table;
}

}  // namespace game
