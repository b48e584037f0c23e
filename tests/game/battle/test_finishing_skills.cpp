// The finishing skills a move launches, on real fighters.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/Template.h"
#include "game/battle/skills/SkillLighNight.h"
#include "game/battle/skills/UltimateCorvel.h"
#include "game/battle/skills/Wavora.h"
#include "game/battle/skills/UltraOmbrel.h"
#include "game/fighters/FighterEffectSpam.h"
#include "tests/game/fighters/MatchFixture.h"

using namespace fighters_test;

namespace {

// One row of the damage table: a total of `d` over `hits` normal hits must give `each` per hit and
// `last` for the final one, with each * hits + last == d in the rows used here.
struct Split {
    int d, hits, each, last;
};

class FinishingSkills : public Match {
protected:
    game::PlayerControl* player = nullptr;
    game::NpcControl* npc = nullptr;

    // The three hit records go into the hero before MakePlayer receives it, so that the fighter
    // can later be asked for them through GetHitData by their index name.
    void SetUp() override {
        Match::SetUp();
        game::CharacterInfo hero = Stats("Hero", 500);
        hero.hitDataList.push_back(Blow(game::HitDataIndexName::ULTIMATE_MOVE_1, 4));
        hero.hitDataList.push_back(Blow(game::HitDataIndexName::ULTIMATE_MOVE_0, 20));
        hero.hitDataList.push_back(Blow(game::HitDataIndexName::ULTRA_MOVE, 123));
        player = &MakePlayer({hero});
        npc = &MakeNpc({Stats("Rival", 100000)});
        StartFightAgainstADummy(*player, *npc);
    }

    // Spawns the effect at the player's position and starts its skill, so the caller gets a skill
    // that is already running. The path must have been registered with AddNewPrefab beforehand.
    // The reference points into the spawned object and is good only while that object lives.
    template <class Skill>
    Skill& Launch(const char* path) {
        engine::PooledHandle h = player->effectSpam->SpawnPrefab(path, player->transform().position(), 0);
        EXPECT_TRUE(h);
        auto* skill = h.object()->GetComponent<Skill>();
        skill->StartSkill(*player);
        return *skill;
    }
};

}  // namespace

TEST(SkillDamage, TheStormSplitsItsDamageOverTheNormalHitsAndGivesTheRestToTheFinalOne) {
    // 123 over 5 gives 24 a hit with 3 left over. A total of 4 is too small to share, so the
    // normal hits get 0 and the last gets 4. With no normal hits the whole 50 goes to the last
    // one, and nothing may be divided by the zero.
    const Split rows[] = {{123, 5, 24, 3}, {125, 5, 25, 0}, {4, 5, 0, 4}, {0, 5, 0, 0}, {50, 0, 0, 50}};
    for (const Split& r : rows) {
        const auto [each, last] = game::UltraOmbrel::SplitDamage(r.d, r.hits);
        EXPECT_EQ(each, r.each) << r.d << "/" << r.hits;
        EXPECT_EQ(last, r.last) << r.d << "/" << r.hits;
    }
}

TEST_F(FinishingSkills, TheStormDealsFiveEvenHitsAndTheRemainderAfterItsDelay) {
    player->effectSpam->AddNewPrefab("Effects/UltraOmbrel", 1, 1);
    npc->transform().SetPosition(player->transform().position() + engine::Vec3{10, 0, 0});
    auto& storm = Launch<game::UltraOmbrel>("Effects/UltraOmbrel");
    const game::HitData* record = player->GetHitData(game::HitDataIndexName::ULTRA_MOVE);
    ASSERT_NE(record, nullptr);
    // The total is taken through getDamage rather than from the 123 in SetUp, so the check holds
    // whatever the level adds. The quotient and the remainder by 5 must land in hitNormal and
    // hitEnd; a total of 123 would give 24 and 3.
    const int d = record->getDamage(player->Level, game::GameManager::I().player());
    EXPECT_EQ(storm.hitNormal.dame, d / 5);
    EXPECT_EQ(storm.hitEnd.dame, d % 5);
    Steps(10);  // inside the delay nothing lands
    EXPECT_EQ(storm.series.hitsDealt(), 0);
    Steps(120);
    EXPECT_EQ(storm.series.hitsDealt(), 5);
    EXPECT_TRUE(storm.isEndSkill);
}

TEST_F(FinishingSkills, TheSeriesHitsTheOpponentWhereverItStandsThenEnds) {
    player->effectSpam->AddNewPrefab("Effects/UltimateCorvel", 1, 1);
    // The rival stands 150 units off, against 10 in the storm test, to show that the series needs
    // no closeness.
    npc->transform().SetPosition(player->transform().position() + engine::Vec3{150, 0, 0});
    // Read before the launch, so that the loss from the very first hit counts too.
    const int hp = npc->HP();
    auto& series = Launch<game::UltimateCorvel>("Effects/UltimateCorvel");
    world.Step();
    EXPECT_EQ(series.series.hitsDealt(), 1) << "the first hit comes at once";
    Steps(120);
    EXPECT_EQ(series.series.hitsDealt(), series.series.hitCount);
    EXPECT_TRUE(series.isEndSkill);
    EXPECT_LT(npc->HP(), hp);
}

// The ultimates' series, as built by their templates: five timed normal
// hits before the final one.
TEST_F(FinishingSkills, TheUltimateSeriesDealFiveNormalHitsBeforeTheFinal) {
    // Each skill is a component type of its own, so each row brings a small function that knows
    // which type to ask. The lambdas capture nothing, which lets them convert to plain function
    // pointers.
    const std::pair<const char*, int (*)(engine::GameObject&)> rows[] = {
        {"Effects/Wavora", [](engine::GameObject& o) { return o.GetComponent<game::Wavora>()->series.hitCount; }},
        {"Effects/UltimateCorvel",
         [](engine::GameObject& o) { return o.GetComponent<game::UltimateCorvel>()->series.hitCount; }},
        {"Effects/SkillLighNight",
         [](engine::GameObject& o) { return o.GetComponent<game::SkillLighNight>()->series.hitCount; }},
    };
    for (const auto& [path, hitCount] : rows) {
        player->effectSpam->AddNewPrefab(path, 1, 1);
        // StartSkill is not called here: the hit count read below is the one the spawned template
        // already carries.
        engine::PooledHandle h = player->effectSpam->SpawnPrefab(path, player->transform().position(), 0);
        ASSERT_TRUE(h) << path;
        EXPECT_EQ(hitCount(*h.object()), 5) << path;
    }
}

namespace {

// Every fighting-stats record shipped, by its resource name.
std::vector<std::string> ShippedRecords() {
    const std::filesystem::path root = std::filesystem::path(BRAWL_DEFAULT_ASSET_DIR);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "CharacterInfo")) {
        if (entry.path().extension() != ".json") continue;
        // Turns a file such as root/CharacterInfo/Hero/X.json into "CharacterInfo/Hero/X", the
        // form Load takes; generic_string keeps forward slashes on every platform.
        names.push_back(std::filesystem::relative(entry.path(), root).replace_extension().generic_string());
    }
    // Directory iteration has no fixed order; sorting makes failures appear in the same order on
    // each run.
    std::sort(names.begin(), names.end());
    return names;
}

game::CharacterInfo Load(engine::World& world, const std::string& name) {
    auto record = world.Service<engine::Resources>().Load<game::CharacterInfo>(name);
    EXPECT_TRUE(record) << name;
    // A record that fails to load is reported above and replaced by a default one, so the caller
    // still gets a value.
    return record ? *record : game::CharacterInfo{};
}

}  // namespace

TEST_F(FinishingSkills, EveryRecordNamesFinishingSkillsThatExistAndLaunchBeforeTheMoveEnds) {
    const auto names = ShippedRecords();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        const game::CharacterInfo info = Load(world, name);
        // The pairs point into `info`, which therefore has to outlive this array.
        const std::pair<const game::Projectile*, float> moves[] = {
            {&info.ultimateMoveData.projectile, info.ultimateMoveData.endTime},
            {&info.ultraMoveData.projectile, info.ultraMoveData.endTime}};
        for (const auto& [projectile, endTime] : moves) {
            auto tmpl = world.Service<engine::Resources>().Load<engine::Template>(projectile->prefab);
            ASSERT_TRUE(tmpl) << name << ": no template " << projectile->prefab;
            engine::GameObject& made = world.Instantiate(*tmpl);
            // Asking for the base type accepts whichever skill class the template carries.
            EXPECT_NE(made.GetComponent<game::BaseSkill>(), nullptr) << name << ": " << projectile->prefab << " is no skill";
            // Strictly less: a launch at the very moment the move ends fails as well.
            EXPECT_LT(projectile->timeCreate, endTime) << name << ": " << projectile->prefab << " launches after the end";
            world.Destroy(made);
        }
    }
}

namespace {

// Fires `caster`'s ultimate and then its ultra at `target` standing close in
// front, each to its end; each must finish and deal damage, with no error in the log.
void FireBothMoves(engine::World& world, game::BaseCharacter& caster, game::BaseCharacter& target,
                   const std::string& name) {
    engine::LogCapture log;
    for (game::BasicState* move : {caster.ultimateMoveState.get(), caster.ultraMoveState.get()}) {
        // KI and health are refilled before each move, so the ultra does not depend on what the
        // ultimate spent or dealt.
        caster.SetKI(1000);
        target.SetHP(target.MaxHP());
        // The caster stands at x = -15 and the target 30 further on, at x = 15, both at the
        // caster's height.
        caster.transform().SetPosition({-15, caster.transform().position().y, 0});
        target.transform().SetPosition(caster.transform().position() + engine::Vec3{30, 0, 0});
        // Both go back to idle, so the ultra does not start from a state the ultimate left behind.
        target.ChangeState(target.idleState.get());
        caster.ChangeState(caster.idleState.get());
        const int hp = target.HP();
        caster.ChangeState(move);
        // A failed ASSERT leaves only this helper; the calling test still goes on to the next
        // fighter.
        ASSERT_EQ(caster.currentState(), move) << name;
        // Stops when the caster leaves the move or after 600 steps. The check below tells the two
        // endings apart.
        for (int f = 0; f < 600 && caster.currentState() == move; ++f) world.Step();
        EXPECT_NE(caster.currentState(), move) << name << " never finished its move";
        EXPECT_LT(target.HP(), hp) << name << ": the move dealt nothing";
    }
    for (const engine::LogLine& line : log.Lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Error) << name << ": " << line.text;
    }
}

}  // namespace

TEST_F(FinishingSkills, EveryHeroFiresItsUltimateAndUltraInAFightWithoutALogError) {
    const game::ConfigHeroData* heroes = game::ConfigDataManager::configHeroData();
    ASSERT_NE(heroes, nullptr);
    for (std::size_t i = 0; i < heroes->records.size(); ++i) {
        const std::string name = "CharacterInfo/Hero/" + heroes->records[i].levelData;
        game::PlayerControl& hero = MakePlayer({Load(world, name)});
        Link(hero, *npc);
        hero.StartFight();
        Steps(30);
        FireBothMoves(world, hero, *npc, name);
        // The hero is removed and a step run before the next one is made, so the heroes do not
        // pile up in the world.
        world.Destroy(hero.gameObject());
        Steps(1);
    }
}

TEST_F(FinishingSkills, EveryOpponentFiresItsUltimateAndUltraInAFightWithoutALogError) {
    const game::ConfigFighter* fighters = game::ConfigDataManager::configFighterNPC();
    ASSERT_NE(fighters, nullptr);
    player->maxHP = 1000000;  // no move ends the fight here
    // The rival from SetUp makes room for the one built from each record below.
    world.Destroy(npc->gameObject());
    Steps(1);
    for (const game::ConfigFighterRecord& fighter : fighters->records) {
        // The record is named after the first entry of GetLevelData, so each fighter needs at
        // least one.
        const std::string name = "CharacterInfo/AI_" + fighter.GetLevelData().front();
        game::NpcControl& rival = MakeNpc({Load(world, name)});
        // With no aiControl, the moves the rival makes are those this test puts it into.
        rival.aiControl = nullptr;
        Link(*player, rival);
        rival.StartFight();
        Steps(30);
        FireBothMoves(world, rival, *player, name);
        world.Destroy(rival.gameObject());
        Steps(1);
    }
}
