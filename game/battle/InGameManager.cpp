/*
 * Runs a match from scene start to exit as one chain: Start prepares the HUD, InitBattle builds
 * the arena and then the fighters, and the StartFight coroutine plays the opening and ends in
 * IEStartGame. Only at the end of that chain does isFighting turn true, which starts the clock
 * and, outside the tutorial, lets InputManager read the buttons. Reborn sends the same two
 * fighters back through StartFight, while a survival run swaps in a new Npc without leaving the
 * fight. The Player and Npc refs are shared by these steps and may be empty, so a missing template
 * or record is logged and the scene carries on.
 */
#include "game/battle/InGameManager.h"

#include "game/battle/BattleMatch.h"
#include "game/battle/CameraFxHandle.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/pool/ObjectPool.h"
#include "engine/resources/Resources.h"
#include "game/battle/ArenaTemplates.h"
#include "game/battle/CameraFxHandle.h"
#include "game/battle/FxSkill.h"
#include "game/battle/InGameGUI.h"
#include "game/battle/LoadBattle.h"
#include "game/battle/TutorialScene.h"
#include "game/core/AudioManager.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/core/DeveloperOptions.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/GameTypes.h"
#include "game/fighters/AnimationIndex.h"
#include "game/fighters/FighterAnimator.h"
#include "game/fighters/FighterEffectSpam.h"
#include "game/fighters/FighterTemplates.h"
#include "game/fighters/MapInfo.h"
#include "game/fighters/NpcControl.h"
#include "game/fighters/PlayerControl.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/FxHero.h"
#include "game/ui/GlobalGUI.h"
#include "game/ui/LoadMainMenu.h"
#include "game/ui/ViewManager.h"

namespace game {

namespace {

constexpr int kStandInHealth = 100;
constexpr const char* kRandomStream = "battle";

// A copy of a stats record, so the battle may change it. A missing or
// unreadable record logs and gives a plain stand-in: some health and speed,
// no blows (each one it tries is dropped with its own log line), so the fight
// still runs rather than ending the moment the fighter is made.
CharacterInfo LoadStats(const std::string& path) {
    auto record = engine::World::Current().Service<engine::Resources>().Load<CharacterInfo>(path);
    if (record) return *record;
    engine::LogError("[Battle] no readable fighting stats at " + path + "; the fighter uses plain stand-in stats");
    CharacterInfo standIn;
    // Keeps what follows the last slash, so "a/b/c" gives "c". With no slash find_last_of returns
    // npos, and npos + 1 wraps to 0, which keeps the whole path.
    standIn.fighterName = path.substr(path.find_last_of('/') + 1);
    standIn.maxHP = kStandInHealth;
    standIn.moveSpd = {150, 100};
    standIn.atkData.resize(4);
    return standIn;
}

// The new object belongs to the world; callers keep only a Ref to its fighter. Callers must test
// for null before they store or set up the fighter.
BaseCharacter* MakeFromTemplate(const char* path) {
    engine::World& world = engine::World::Current();
    auto tmpl = world.Service<engine::Resources>().Load<engine::Template>(path);
    if (!tmpl) {
        engine::LogError(std::string("[Battle] no fighter template ") + path);
        return nullptr;
    }
    return world.Instantiate(*tmpl).GetComponent<BaseCharacter>();
}

// The plain arena used when the chosen one cannot be made: the fight still has a floor.
MapInfo& StandInArena(engine::World& world) {
    // The fresh MapInfo keeps its default spawn points, and the fighters are placed from those.
    engine::GameObject& arena = world.CreateObject("Arena");
    arena.SetTag(MapInfo::kTag);
    return arena.AddComponent<MapInfo>();
}

// Form 0 is the first skin, and a form past the end falls back to the last one: with three skins,
// form 4 logs a warning and shows index 2. A hero without skins, or a fighter without an animator,
// keeps its present look.
void SetSkin(BaseCharacter& fighter, const HeroDataRecord& hero, int form) {
    if (hero.skin_name.empty() || fighter.animator == nullptr) return;
    const int last = static_cast<int>(hero.skin_name.size()) - 1;
    if (form > last) {
        engine::LogWarning("[Battle] the hero has no skin for form " + std::to_string(form) + "; its last one is used");
    }
    fighter.animator->ChangeSkin(hero.skin_name[static_cast<std::size_t>(std::min(form, last))]);
}

}  // namespace

// ---------------------------------------------------------------- set-up

void InGameManager::PrepareBattle() {
    // Runs before InitBattle and StartFight, because it puts back the flags they go on to raise.
    // hideLoading must be false here: the loading curtain polls it and would otherwise drop before
    // the new fight is ready.
    if (ViewManager::Exists()) ViewManager::I().OnResetPopup();
    engine::GameObject& poolObject = world().CreateObject("InGameEffectPool");
    poolObject.transform().localPosition = {};
    poolObject.transform().localScale = {1, 1, 1};
    (void)world().Service<engine::ObjectPool>().Pool(FighterEffectSpam::kPoolName);
    // Without a DataManager the battle counts as not muted.
    isMute = DataManager::Exists() && !DataManager::I().isSoundOn();
    if (!fxSkill) fxSkill = InGameGUI::I().fxSkill;
    // Hides the banner in case the HUD was laid out with it showing; the first argument has no
    // effect when hiding.
    OnHightLightSkill(true, false);
    isFighting = false;
    hideLoading = false;
}

// Done for a manager made on demand as well, since it comes before any test of runsMatch.
void InGameManager::Awake() { BattleMatch::Install(world()); }

void InGameManager::Start() {
    if (!runsMatch) return;
    // The debug panel's shortcuts to the end of a fight: the loser's health to nothing.
    DeveloperOptions& options = DeveloperOptions::Current();
    // Both shortcuts capture nothing and look the manager up on each call, so they do nothing once
    // it is gone or the match has a result. They go through SetHP rather than calling BattleEnd
    // themselves, and a fighter already dead is left alone.
    options.loseGame = [] {
        if (!Exists() || I().result()) return;
        if (BaseCharacter* p = I().Player.get(); p != nullptr && !p->isDead()) p->SetHP(0);
    };
    options.winGame = [] {
        if (!Exists() || I().result()) return;
        if (BaseCharacter* n = I().Npc.get(); n != nullptr && !n->isDead()) n->SetHP(0);
    };
    PrepareBattle();
    // Loaded during the fight, for the pause view's and the lost round's interstitials.
    if (AdsManager::Exists()) AdsManager::I().RequestInterstitial();
    InitBattle();
    StartCoroutine(StartFight());
    if (GameManager::I().gameMode != GameMode::TOURNAMENT && AnalyticsManager::Exists()) {
        // Numbers the levels in one run across the maps, 15 to a map: level 3 on map 2 is logged
        // as 3 + 15 * 2 = 33.
        const int level = GameState::LevelSelected() + 15 * GameState::MapSelected();
        AnalyticsManager::I().LogEvent("Play_Level_" + std::to_string(level));
    }
}

int InGameManager::ChooseArenaRecord() {
    const ConfigBattleMap* table = ConfigDataManager::configBattleMap();
    const int count = table != nullptr ? static_cast<int>(table->records.size()) : 0;
    // The draw is made whatever the chapter, so the random stream moves the same way.
    const int drawn = count > 0 ? world().RandomStream(kRandomStream).Range(0, count) : 0;
    // The rule's record, also the fallback for a bad pick. With five records and a draw of 3, map
    // 0 or the tutorial gives 0 and a later map gives 3. An empty table gives 0 too, and
    // InitBattle then copes with the missing record.
    const int rule = GameState::MapSelected() == 0 || TutorialScene::isTutorial() ? 0 : drawn;
    const GameManager& game = GameManager::I();
    if (!game.stagePicked || game.gameMode == GameMode::TOURNAMENT || TutorialScene::isTutorial()) return rule;
    // With five records a picked stage of 4 is taken as it is, while 5 or -1 is logged and the
    // rule's record used.
    if (game.map >= 0 && game.map < count) return game.map;
    engine::LogError("[Battle] stage " + std::to_string(game.map) + " is not in the battle-map table (" +
                     std::to_string(count) + " records); arena " + std::to_string(rule) + " is used");
    return rule;
}

void InGameManager::InitBattle() {
    if (ViewManager::Exists()) ViewManager::I().OnResetPopup();
    pause = false;
    fightTime = 0;
    // Cleared first, so that each way of failing below leaves it at -1; it is set only once the
    // chosen arena has turned out to carry a MapInfo.
    arenaRecord = -1;
    const int index = ChooseArenaRecord();
    const ConfigBattleMapRecord* record = ConfigDataManager::BattleMap(index);
    MapInfo* map = nullptr;
    if (record != nullptr) {
        const std::string path = std::string(kArenaFolder) + record->prefab;
        if (auto tmpl = world().Service<engine::Resources>().Load<engine::Template>(path)) {
            engine::GameObject& arena = world().Instantiate(*tmpl);
            arena.transform().SetPosition({});
            map = arena.GetComponent<MapInfo>();
            if (map != nullptr) arenaRecord = index;
        }
    } else {
        engine::LogError("[Battle] no battle-map record " + std::to_string(index));
    }
    // Three failures meet here: no record, no template, or an arena object without a MapInfo. The
    // fighters need a map for their spawn points, so one has to exist before they are made.
    if (map == nullptr) {
        engine::LogError("[Battle] the arena could not be made; a plain arena stands in");
        map = &StandInArena(world());
    }
    currentMap = engine::Ref<MapInfo>(map);
    CreatePlayer();
    CreateNPC();
    // Both fighters must exist before they are linked or handed to the camera. If either could not
    // be made, both steps are skipped and the other stands alone.
    LinkFighters();
    if (Player && Npc && CameraFxHandle::Exists()) CameraFxHandle::I().SetP(Player->gameObject(), Npc->gameObject());
}

BaseCharacter* InGameManager::CreatePlayer() {
    if (!currentMap) currentMap = engine::Ref<MapInfo>(&StandInArena(world()));
    return CreatePlayer(*currentMap);
}

BaseCharacter* InGameManager::CreateNPC() {
    if (!currentMap) currentMap = engine::Ref<MapInfo>(&StandInArena(world()));
    return CreateNPC(*currentMap);
}

BaseCharacter* InGameManager::CreatePlayer(const MapInfo& map) {
    GameManager& game = GameManager::I();
    const HeroDataRecord* hero = ConfigDataManager::Hero(game.player());
    BaseCharacter* fighter = MakeFromTemplate(kPlayerTemplatePath);
    if (fighter == nullptr) return nullptr;
    // Stored before the fighter is initialised, so code reached from the calls below already finds
    // it through Player. A failed template returns earlier and leaves the previous Player in
    // place.
    Player = engine::Ref<BaseCharacter>(fighter);
    FxHero::ShowOn(fighter->gameObject(), hero != nullptr ? hero->getRank() : ERank::d);
    CharacterInfo stats;
    if (hero != nullptr) {
        stats = LoadStats(std::string(CharacterInfo::kHeroFolder) + hero->getLevelData());
        stats.kiColor = GameManager::RankColor(hero->getRank());
    } else {
        engine::LogError("[Battle] no hero record " + std::to_string(game.player()));
    }
    InGameGUI::I().PlayerHub().SetAvatar(game.player(), true);
    fighter->InitFighter({std::move(stats)});
    // Placed after InitFighter, so the arena's spawn point has the last word on where the fighter
    // stands.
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
    // One stats record per name, in the record's order, where the player has exactly one. With no
    // opponent record the list reaches InitFighter empty.
    std::vector<CharacterInfo> levels;
    if (record != nullptr) {
        for (const std::string& name : record->GetLevelData()) {
            levels.push_back(LoadStats(std::string(CharacterInfo::kOpponentPrefix) + name));
            engine::LogInfo("HP NPC " + std::to_string(levels.back().getMaxHP_NPC()));
        }
    } else {
        engine::LogError("[Battle] no opponent record " + std::to_string(game.npc));
    }
    InGameGUI::I().NpcHub().SetAvatar(game.npc, false);
    fighter->InitFighter(std::move(levels));
    engine::LogInfo("------------>> khóa ultra skill npc trừ npc level 7/15 các map ");
    // The tournament leaves the ultra open to every opponent, versus only to a boss level's. In
    // other modes the flag keeps the value it had after InitFighter.
    if (game.gameMode == GameMode::TOURNAMENT) {
        fighter->LockUltraSkill = false;
    } else if (game.gameMode == GameMode::VERSUS) {
        fighter->LockUltraSkill = !game.isLevelBoss(GameState::LevelSelected());
    }
    fighter->transform().SetPosition(map.p2SpawmPoint);
    return fighter;
}

void InGameManager::LinkFighters() {
    // Each side holds the other, so this has to run again whenever Npc is replaced; otherwise the
    // player would go on facing the old opponent.
    if (!Player || !Npc) return;
    Player->_oppenent = Npc;
    Npc->_oppenent = Player;
}

// ---------------------------------------------------------------- the pre-fight sequence

engine::Routine InGameManager::StartFight() {
    // Runs at the start of a match and again after each revive. The waits add up to 5.2 seconds
    // without rank-ups (0.5 + 2.0 + 1.2 + 1.5), and each rank-up adds 0.8 + 0.3, so two make 7.4.
    co_await engine::WaitForSeconds{kOpeningWait};
    if (AudioManager::Exists()) {
        // Shares the stream that picks the arena, so a draw added or removed here shifts the
        // values that later draws get.
        const bool second = world().RandomStream(kRandomStream).Range(0.0f, 1.0f) > 0.5f;
        AudioManager::I().PlayMusic(second ? MusicIndex::GAME_2 : MusicIndex::GAME_3);
    }
    if (GlobalGUI::Exists()) GlobalGUI::I().loadBattle().HideLoadBattle();
    // A second signal for the curtain: its own routine polls this flag, so it also comes down when
    // there is no GlobalGUI to call.
    hideLoading = true;
    const HeroDataRecord* hero = ConfigDataManager::Hero(GameManager::I().player());
    const int rankUps = hero != nullptr ? hero->getRank_Upped() : 0;
    if (rankUps > 0 && Player) {
        // Back to the first form before the climb, which matters after a revive, when the fighter
        // already wears its last one. Two rank-ups show skin 0, then 1, then 2.
        SetSkin(*Player, *hero, 0);
        for (int step = 0; step < rankUps;) {
            if (step == 0 && Npc) Npc->PlayAnimation(AnimationIndex::IDLE);
            if (Player && Player->animator != nullptr) Player->animator->PlayAny(AnimationIndex::TRANSFORM);
            if (AudioManager::Exists()) AudioManager::I().PlaySound(MenuSoundIndex::HIT_FINAL);
            co_await engine::WaitForSeconds{kTransformWait};
            if (Player && Player->effectSpam != nullptr) Player->effectSpam->ActiveTransformAuraFx();
            co_await engine::WaitForSeconds{kTransformAuraWait};
            step += 1;
            ++transformStepsShown;
            // The skin changes after both waits, so the new form appears once the animation and
            // the aura have had their time.
            if (Player && hero != nullptr) SetSkin(*Player, *hero, step);
        }
    }
    co_await IEStartGame();
}

engine::Routine InGameManager::IEStartGame() {
    isFighting = false;
    if (TutorialScene::isTutorial() && Player && Npc) {
        // Both walk to their marks in one second.
        const engine::Vec3 npcFrom = Npc->transform().position();
        const engine::Vec3 playerFrom = Player->transform().position();
        for (float t = 0; t < 1.0f && Player && Npc;) {
            co_await engine::NextFrame{};
            t = std::min(1.0f, t + world().deltaTime());
            Npc->transform().SetPosition(engine::Vector3::Lerp(npcFrom, engine::Vec3{60, 50, 0}, t));
            Player->transform().SetPosition(engine::Vector3::Lerp(playerFrom, engine::Vec3{-60, 50, 0}, t));
        }
        if (Npc) Npc->PlayAnimation(AnimationIndex::IDLE);
        if (Player) Player->PlayAnimation(AnimationIndex::IDLE);
    }
    // An opponent without a charging state waits out the charge-up in its idle state.
    if (Npc) Npc->ChangeState(Npc->chargeEnergyState ? Npc->chargeEnergyState.get() : Npc->idleState.get());
    if (Player) Player->ChangeState(Player->chargeEnergyState.get());
    co_await engine::WaitForSeconds{kChargeUpWait};
    InGameGUI::I().ReadyFX();
    co_await engine::WaitForSeconds{kBannerWait};
    co_await engine::WaitForSeconds{kBannerTailWait};
    InGameGUI::I().ShowMenuButton(true);
    if (Player) Player->StartFight();
    if (Npc) Npc->StartFight();
    // Raised last, after both fighters have started, so neither the clock nor the buttons run
    // during the banner.
    isFighting = true;
}

// ---------------------------------------------------------------- the fight

void InGameManager::Update() {
    // Counts fighting time only: the opening, pauses and the time after BattleEnd are left out. A
    // revive does not reset it, so the clock carries on from where the lost round stopped.
    if (!pause && isFighting) fightTime += world().deltaTime();
}

void InGameManager::OnPause() {
    // The flag stops the clock and, outside the tutorial, the button presses; the fighters are
    // told separately because they run their own states.
    pause = true;
    if (Player) Player->OnPause();
    if (Npc) Npc->OnPause();
}

void InGameManager::OnResume() {
    pause = false;
    if (Player) Player->OnResume();
    if (Npc) Npc->OnResume();
}

void InGameManager::Reborn() {
    if (Player) Player->Reborn();
    // Only an NpcControl can be reset for a revive; another kind of opponent, or none, is passed
    // over.
    if (auto* npc = dynamic_cast<NpcControl*>(Npc.get())) npc->ResetForRevive();
    if (CameraFxHandle::Exists()) CameraFxHandle::I().ResetShow();
    // Lowered at once rather than in IEStartGame, which is reached only after the opening wait and
    // the transformations.
    isFighting = false;
    StartCoroutine(StartFight());
}

void InGameManager::ResumeAfterResult() {
    // Must be cleared for the match to count as undecided again; while it is set, the debug
    // shortcuts refuse to act.
    result_.reset();
    if (InGameGUI::Exists()) {
        InGameGUI& gui = InGameGUI::I();
        gui.HideAll();
        if (gui.tfControl != nullptr) gui.tfControl->transform().localScale = {1, 1, 1};
    }
    Reborn();
}

void InGameManager::CreateNewNpcEnemy() {
    // Comes before the routine starts, because CreateNPC reads the opponent to build from the
    // GameManager.
    GameManager::I().NextEnemy();
    StartCoroutine(SpawmNewNpc());
}

engine::Routine InGameManager::SpawmNewNpc() {
    co_await engine::NextFrame{};
    // CreateNPC overwrites Npc, so the beaten fighter is held here until it can be removed. If the
    // new one cannot be made, the routine stops with Npc still the old fighter.
    engine::Ref<BaseCharacter> old = Npc;
    const engine::Vec3 oldAt = old ? old->transform().position() : engine::Vec3{};
    BaseCharacter* fresh = CreateNPC();
    if (fresh == nullptr) co_return;
    // Overrides the arena spawn point that CreateNPC used: an old opponent at (40, 50, 0) puts the
    // new one at (40, 80, 0).
    fresh->transform().SetPosition(oldAt + engine::Vec3{0, kNewEnemyHeight, 0});
    LinkFighters();
    co_await engine::NextFrame{};
    if (Npc) {
        Npc->PlaySound(SoundIndex::TELEPORT);
        Npc->PlayAnimation(AnimationIndex::SHOW_UP);
    }
    co_await engine::WaitForSeconds{3};
    if (Npc) Npc->StartFight();
    // The camera turns to the new pair only now, three seconds in. The old fighter is destroyed
    // three seconds later still, when neither the camera nor the player's link refers to it.
    if (Player && Npc && CameraFxHandle::Exists()) CameraFxHandle::I().SetP(Player->gameObject(), Npc->gameObject());
    co_await engine::WaitForSeconds{3};
    if (old) world().DestroyImmediate(old->gameObject());
}

bool InGameManager::isHightLightSkill() const { return fxSkill && fxSkill->gameObject().activeSelf(); }

void InGameManager::OnHightLightSkill(bool isPlayer, bool isShow) {
    if (!fxSkill) return;
    if (isShow) {
        fxSkill->OnShow(isPlayer);
    } else {
        fxSkill->gameObject().SetActive(false);
    }
}

void InGameManager::BattleEnd(bool playerWon) {
    // Stops the clock and the button presses before the banner starts. The result stays set until
    // ResumeAfterResult clears it.
    isFighting = false;
    result_ = playerWon;
    engine::LogInfo(playerWon ? "battle end: player won" : "battle end: player lost");
    if (playerWon) {
        InGameGUI::I().WinFX();
    } else {
        InGameGUI::I().LoseFX();
    }
}

void InGameManager::ChangeScene() {
    if (GlobalGUI::Exists()) {
        GlobalGUI::I().loadMainMenu().ShowBackground(SceneIndex::MainScene);
    } else {
        world().scenes().LoadScene(SceneIndex::MainScene);
    }
}

void InGameManager::OnDisable() {
    // A manager that ran no match installed no shortcuts and started no music, so it must not
    // clear those of one that did.
    if (!runsMatch) return;
    DeveloperOptions::Current().loseGame = nullptr;
    DeveloperOptions::Current().winGame = nullptr;
    if (AudioManager::Exists()) AudioManager::I().StopMusic();
}

}  // namespace game
