// The difficulty curve: every story level of the campaign and every
// tournament round, fought by the test bot against the opponent's AI at the level the game
// chooses, with the hero at the level a player reaches there (three levels a
// chapter, one every three levels; a rank-up at 20 and 30).
//
//   build/release/bench/soak_difficulty_curve [seeds=3] [max-frames=10800] [chapters=all]
//
// Prints one line a fight slot: the opponent, its health, the AI level, then
// for the one-key bot and for the bot that uses the whole kit (blocks,
// charges, skills): the mean length of the fight, the blows it landed and
// took, the hero's and the opponent's health left and how many seeds it won.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "game/core/CampaignTable.h"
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

// The hero level a player has reached at a story level, as the design data assumes.
int HeroLevelAt(int chapter, int level) { return 3 * chapter + level / 3; }
int RankUpsAt(int heroLevel) { return heroLevel < 20 ? 0 : (heroLevel < 30 ? 1 : 2); }

}  // namespace

int main(int argc, char** argv) {
    const int seeds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int maxFrames = argc > 2 ? std::max(60, std::atoi(argv[2])) : 3 * 60 * 60;
    const int chapters = argc > 3 ? std::max(0, std::atoi(argv[3])) : 1000;
    std::shared_ptr<const game::CampaignTable> campaign;
    {
        // The table is read through a World's resources.
        fight_support::StoryFight probe{fight_support::FightOptions{}};
        campaign = game::CampaignTable::Load();
    }
    if (!campaign) {
        std::fprintf(stderr, "soak_difficulty_curve: no campaign table\n");
        return 1;
    }
    for (const game::CampaignChapter& chapter : campaign->chapters) {
        if (chapter.mapId >= chapters) break;
        for (const game::CampaignLevel& level : chapter.levels) {
            fight_support::FightOptions options;
            options.chapter = chapter.mapId;
            options.level = level.levelId;
            options.opponent = level.charId;
            options.aiLevel = fight_support::FightOptions::kGameRule;
            options.heroLevel = HeroLevelAt(chapter.mapId, level.levelId);
            options.rankUps = RankUpsAt(options.heroLevel);
            const std::string slot = std::to_string(chapter.mapId + 1) + "-" + std::to_string(level.levelId + 1) +
                                     (level.isLevelBoss ? " B" : "");
            Slot(slot, options, seeds, maxFrames);
        }
    }
    // The tournament opens once the first chapter is cleared; its opponents
    // are drawn from the later rows.
    constexpr int kDrawn[] = {23, 35, 47, 59};
    for (int round = 0; round < 4; ++round) {
        fight_support::FightOptions options;
        options.chapter = 1;
        options.level = 0;
        options.opponent = kDrawn[round];
        options.aiLevel = fight_support::FightOptions::kGameRule;
        options.heroLevel = HeroLevelAt(1, 0);
        options.tournamentRound = round;
        Slot("round " + std::to_string(round), options, seeds, maxFrames);
    }
    return 0;
}
