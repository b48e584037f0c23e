#include "game/battle/InGameManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "game/battle/MapInfo.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/GameManager.h"
#include "game/fighters/FighterTemplates.h"
#include "game/fighters/NpcControl.h"
#include "game/fighters/PlayerControl.h"
#include "game/modes/SelectMapView.h"
#include "game/ui/FxHero.h"

namespace game {

namespace {

constexpr int kStandInHealth = 100;

// A copy of a stats record, so the battle may change it. A missing or
// unreadable record logs and gives a plain stand-in: some health and speed,
// no blows (each one it tries is dropped with its own log line), so the fight
// still runs rather than ending the moment the fighter is made.
CharacterInfo LoadStats(const std::string& path) {
    auto record = engine::World::Current().Service<engine::Resources>().Load<CharacterInfo>(path);
    if (record) return *record;
    engine::LogError("[Battle] no readable fighting stats at " + path + "; the fighter uses plain stand-in stats");
    CharacterInfo standIn;
    standIn.fighterName = path.substr(path.find_last_of('/') + 1);
    standIn.maxHP = kStandInHealth;
    standIn.moveSpd = {150, 100};
    standIn.atkData.resize(4);
    return standIn;
}

BaseCharacter* MakeFromTemplate(const char* path) {
    engine::World& world = engine::World::Current();
    auto tmpl = world.Service<engine::Resources>().Load<engine::Template>(path);
    if (!tmpl) {
        engine::LogError(std::string("[Battle] no fighter template ") + path);
        return nullptr;
    }
    return world.Instantiate(*tmpl).GetComponent<BaseCharacter>();
}

}  // namespace

BaseCharacter* InGameManager::CreatePlayer(const MapInfo& map) {
    GameManager& game = GameManager::I();
    const HeroDataRecord* hero = ConfigDataManager::Hero(game.player());
    BaseCharacter* fighter = MakeFromTemplate(kPlayerTemplatePath);
    if (fighter == nullptr) return nullptr;
    Player = engine::Ref<BaseCharacter>(fighter);
    FxHero::ShowOn(fighter->gameObject(), hero != nullptr ? hero->getRank() : ERank::d);
    CharacterInfo stats;
    if (hero != nullptr) {
        stats = LoadStats(std::string(CharacterInfo::kHeroFolder) + hero->getLevelData());
        stats.kiColor = GameManager::RankColor(hero->getRank());
    } else {
        engine::LogError("[Battle] no hero record " + std::to_string(game.player()));
    }
    fighter->InitFighter({std::move(stats)});
    fighter->transform().SetPosition(map.p1SpawmPoint);
    return fighter;
}

BaseCharacter* InGameManager::CreateNPC(const MapInfo& map) {
    GameManager& game = GameManager::I();
    const ConfigFighterRecord* record = ConfigDataManager::Fighter(game.npc);
    BaseCharacter* fighter = MakeFromTemplate(kNpcTemplatePath);
    if (fighter == nullptr) return nullptr;
    Npc = engine::Ref<BaseCharacter>(fighter);
    FxHero::ShowOn(fighter->gameObject(), record != nullptr ? record->rank : ERank::d);
    std::vector<CharacterInfo> levels;
    if (record != nullptr) {
        for (const std::string& name : record->GetLevelData()) {
            levels.push_back(LoadStats(std::string(CharacterInfo::kOpponentPrefix) + name));
            engine::LogInfo("HP NPC " + std::to_string(levels.back().getMaxHP_NPC()));
        }
    } else {
        engine::LogError("[Battle] no opponent record " + std::to_string(game.npc));
    }
    fighter->InitFighter(std::move(levels));
    engine::LogInfo("------------>> khóa ultra skill npc trừ npc level 7/15 các map ");
    if (game.gameMode == GameMode::TOURNAMENT) {
        fighter->LockUltraSkill = false;
    } else if (game.gameMode == GameMode::VERSUS) {
        fighter->LockUltraSkill = !game.isLevelBoss(SelectMapView::LevelSelected());
    }
    fighter->transform().SetPosition(map.p2SpawmPoint);
    return fighter;
}

void InGameManager::LinkFighters() {
    if (!Player || !Npc) return;
    Player->_oppenent = Npc;
    Npc->_oppenent = Player;
}

void InGameManager::BattleEnd(bool playerWon) {
    isFighting = false;
    result_ = playerWon;
    engine::LogInfo(playerWon ? "battle end: player won" : "battle end: player lost");
}

}  // namespace game
