// The difficulty curve: every story level of the campaign and every
// tournament round, fought by the test bot against the opponent's AI at the level the game
// chooses, with the hero at the level and rank a player who plays the story
// straight through has bought with the campaign's own rewards by then
// (tests/support/CampaignProgress.h); the tournament at the hero's level when
// it opens.
//
//   build/release/bench/soak_difficulty_curve [seeds=3] [max-frames=10800] [chapters=all]
//
// First prints that growth, chapter by chapter; then one line a fight slot: the opponent, its health, the AI level, then
// for the one-key bot and for the bot that uses the whole kit (blocks,
// charges, skills): the mean length of the fight, the blows it landed and
// took, the hero's and the opponent's health left and how many seeds it won.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/CampaignTable.h"
#include "game/core/ConfigDataManager.h"
#include "game/modes/MenuView.h"
#include "tests/support/CampaignProgress.h"
#include "tests/support/StoryFight.h"

namespace {

constexpr fight_support::BotStyle kStyles[] = {fight_support::BotStyle::Masher, fight_support::BotStyle::Guarded};

struct Row {
    double seconds = 0;
    double landed = 0;
    double taken = 0;
    double hpLeft = 0;  // share of the hero's health
    double opponentLeft = 0;  // share of the opponent's health
    int wins = 0;
    int opponentHp = 0;
    int aiLevel = 0;
};

Row Measure(fight_support::FightOptions options, int seeds, int maxFrames) {
    Row row;
    for (int s = 1; s <= seeds; ++s) {
        engine::LogCapture quiet;
        options.seed = static_cast<std::uint64_t>(s);
        fight_support::StoryFight fight(options);
        row.opponentHp = fight.npc().MaxHP();
        row.aiLevel = game::GameManager::I().GetEnemyAILevel();
        fight.RunToResult(maxFrames);
        const bool won = fight.Over() && fight.PlayerWon();
        row.wins += won ? 1 : 0;
        row.seconds += fight.frames() / 60.0 / seeds;
        row.landed += static_cast<double>(fight.blowsLanded()) / seeds;
        row.taken += static_cast<double>(fight.blowsTaken()) / seeds;
        const int hp = fight.player().HP() > 0 ? fight.player().HP() : 0;
        row.hpLeft += static_cast<double>(hp) / fight.player().MaxHP() / seeds;
        const int rival = fight.npc().HP() > 0 ? fight.npc().HP() : 0;
        row.opponentLeft += static_cast<double>(rival) / fight.npc().MaxHP() / seeds;
    }
    return row;
}

std::string Cell(const Row& row, int seeds) {
    char text[112];
    std::snprintf(text, sizeof text, "%5.1f s %3.0f/%-3.0f left %3.0f%% opp %3.0f%% won %d/%d", row.seconds, row.landed,
                  row.taken, row.hpLeft * 100, row.opponentLeft * 100, row.wins, seeds);
    return text;
}

// One slot fought by each bot style.
void Slot(const std::string& slot, fight_support::FightOptions options, int seeds, int maxFrames) {
    std::string cells;
    Row first;
    for (fight_support::BotStyle style : kStyles) {
        options.bot = style;
        const Row row = Measure(options, seeds, maxFrames);
        if (cells.empty()) first = row;
        cells += " | " + Cell(row, seeds);
    }
    std::printf("%-8s opp %2d %6d AI %d%s\n", slot.c_str(), options.opponent, first.opponentHp, first.aiLevel,
                cells.c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const int seeds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int maxFrames = argc > 2 ? std::max(60, std::atoi(argv[2])) : 3 * 60 * 60;
    const int chapters = argc > 3 ? std::max(0, std::atoi(argv[3])) : 1000;
    std::shared_ptr<const game::CampaignTable> campaign;
    std::vector<fight_support::HeroGrowth> growth;
    {
        // The tables are read through a World's resources.
        fight_support::StoryFight probe{fight_support::FightOptions{}};
        campaign = game::CampaignTable::Load();
        const auto prices = game::ConfigDataManager::LoadTable<game::ConfigUpgradeHero>(
            game::ConfigDataManager::kHeroUpgradePath);
        const game::HeroDataRecord* hero = game::ConfigDataManager::Hero(0);
        if (campaign && prices && hero != nullptr)
            growth = fight_support::CampaignProgress::Walk(*campaign, prices->First(), *hero);
    }
    if (!campaign || growth.empty()) {
        std::fprintf(stderr, "soak_difficulty_curve: no campaign, price or hero table\n");
        return 1;
    }
    std::printf("hero 0 before each chapter's first and last level: level (rank-ups), coins, hero 0 fragments, gems\n");
    for (std::size_t i = 0; i + 14 < growth.size(); i += 15) {
        const fight_support::HeroGrowth& a = growth[i];
        const fight_support::HeroGrowth& b = growth[i + 14];
        std::printf("chapter %2d  %2d (%d) .. %2d (%d)  coins %7lld  fragments %5.1f  gems %3d\n", a.chapter + 1,
                    a.heroLevel, a.rankUps, b.heroLevel, b.rankUps, b.coins, b.fragments, b.gems);
    }
    auto grown = [&](int chapter, int level) -> const fight_support::HeroGrowth& {
        for (const fight_support::HeroGrowth& g : growth)
            if (g.chapter == chapter && g.level == level) return g;
        return growth.back();
    };
    for (const game::CampaignChapter& chapter : campaign->chapters) {
        if (chapter.mapId >= chapters) break;
        for (const game::CampaignLevel& level : chapter.levels) {
            fight_support::FightOptions options;
            options.chapter = chapter.mapId;
            options.level = level.levelId;
            options.opponent = level.charId;
            options.aiLevel = fight_support::FightOptions::kGameRule;
            options.heroLevel = grown(chapter.mapId, level.levelId).heroLevel;
            options.rankUps = grown(chapter.mapId, level.levelId).rankUps;
            const std::string slot = std::to_string(chapter.mapId + 1) + "-" + std::to_string(level.levelId + 1) +
                                     (level.isLevelBoss ? " B" : "");
            Slot(slot, options, seeds, maxFrames);
        }
    }
    // The tournament opens at the menu's story progress; its opponents are
    // drawn from the later rows.
    constexpr int kDrawn[] = {23, 35, 47, 59};
    const int opens = game::MenuView::kTournamentProgress;
    const fight_support::HeroGrowth& entrant = grown(opens / game::kLevelsPerChapter, opens % game::kLevelsPerChapter);
    std::printf("the tournament opens at hero level %d (%d rank-ups)\n", entrant.heroLevel, entrant.rankUps);
    for (int round = 0; round < 4; ++round) {
        fight_support::FightOptions options;
        options.chapter = 1;
        options.level = 0;
        options.opponent = kDrawn[round];
        options.aiLevel = fight_support::FightOptions::kGameRule;
        options.heroLevel = entrant.heroLevel;
        options.rankUps = entrant.rankUps;
        options.tournamentRound = round;
        Slot("round " + std::to_string(round), options, seeds, maxFrames);
    }
    return 0;
}
