#pragma once
// The state of the game in play that outlives a screen or a scene (the hero,
// the opponent, the arena, the mode, the boosters, the view to open next), and
// the rules several screens share: opponents, AI levels, story rewards, hero
// bonuses, the sale-offer pick and the weighted pickers.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "game/core/GameTypes.h"
#include "game/core/HeroDataRecord.h"
#include "game/core/SingletonMono.h"
#include "game/core/ViewIndex.h"

namespace game {

class GameManager : public SingletonMono<GameManager> {
public:
    static constexpr const char* kPlayerKey = "player.current";
    static constexpr const char* kDifKey = "dif.current";

    // Kept in preferences (written without a flush: the end-of-frame commit keeps them).
    [[nodiscard]] int player() const;
    void SetPlayer(int hero);
    [[nodiscard]] int dif() const;
    void SetDif(int track);

    int npc = 0;
    int map = 0;
    // Set when an arcade, survival, versus or training picker starts its fights: their
    // arena is then `map`, the stage the player chose. The story road clears it (its
    // arena stays the battle's own rule, whatever `map` the chapter map left).
    bool stagePicked = false;
    GameMode gameMode = GameMode::VERSUS;
    GameDifficult gameDifficult = GameDifficult::EASY;
    int currentHP = 0;
    bool isWin = false;
    bool isPrefectWin = false;
    int totalBonus = 0;
    bool BoostPower = false;
    bool BoostHp = false;
    bool BoostKi = false;
    ViewIndex defaultViewIndex = ViewIndex::MenuView;
    std::shared_ptr<ViewParams> viewParams;
    int enemyAILv = 0;
    std::vector<int> arcadeLastEnemy;
    // A uniform value in [0, 1) for the pickers; the World's "game" stream unless scripted.
    std::function<float()> randomValue;

    void Init(const std::function<void()>& callback);
    // The hand-over to the pending view at each main-scene load.
    void OnLevelFinishedLoading(const engine::SceneInfo& scene, engine::LoadSceneMode mode);

    void OnPlay();
    void RandomNewEnemy();
    void SetEnemyAI();
    [[nodiscard]] int GetEnemyAILevel() const;
    [[nodiscard]] bool CheckEndSurvivalMode() const { return arcadeLastEnemy.size() == 4; }
    void RandomMap();
    void NextEnemy();
    void ResetNewMatch();
    void ResetVernusMatch();
    void ClearToMenu();
    void ClearToMenu(ViewIndex view, std::shared_ptr<ViewParams> params);

    [[nodiscard]] int GetMareveReward() const;
    [[nodiscard]] static int GetTotalLevel();
    [[nodiscard]] static int GetLevelCurrent(int level, int map) { return level + kLevelsPerChapter * map; }
    [[nodiscard]] int GetCoinReward(int level, int map) const;
    [[nodiscard]] int GetGemReward(int level, int map) const;
    [[nodiscard]] int GetHeroReward(int level, int map) const;
    // The same for a level known to be completed, or not, by the time it is
    // fought (a replay of a win whose completion is stored as the popup goes).
    [[nodiscard]] int GetCoinReward(int level, int map, bool completed) const;
    [[nodiscard]] int GetGemReward(int level, bool completed) const;
    [[nodiscard]] static int GetHeroReward(bool completed) { return completed ? 0 : 2; }
    [[nodiscard]] bool isLevelBoss(int level) const;
    [[nodiscard]] bool isFinalBoss(int level) const;
    [[nodiscard]] static float GetValueBonus(int idHero, float baseValue, HeroDataRecord::Option option);
    [[nodiscard]] static bool isHasX2Gem();
    // The KI colour of a rank (the player's aura); white for a value outside the ranks.
    [[nodiscard]] static engine::Color RankColor(ERank rank);

    // The looks the hero displays share (assets/looks.json): the rank badges,
    // the soul stones by tier, the hero-card backgrounds by rank (unlocked and
    // locked, two card styles) and the rank colours of the hero texts. A value
    // outside the ranks or tiers takes the first.
    [[nodiscard]] static std::string spriteRanks(ERank rank);
    [[nodiscard]] static std::string spritesStone(int tier);
    // One hero's fragments, the same look on every screen that grants or counts them.
    [[nodiscard]] static std::string spritesFragment(int hero);
    [[nodiscard]] static std::string spritesBG1(ERank rank);
    [[nodiscard]] static std::string spritesBG1_Locked(ERank rank);
    [[nodiscard]] static std::string spritesBG2(ERank rank);
    [[nodiscard]] static std::string spritesBG2_Locked(ERank rank);
    // The colour of the rank's look; white when the look is missing.
    [[nodiscard]] static engine::Color color_Rank(ERank rank);

    [[nodiscard]] int RandomSalePack();
    [[nodiscard]] int RandomHero();
    [[nodiscard]] int RandomHeroUnlock();
    // The draw's weight of each talent: 10 - its level (11 not learned), 0
    // for one that cannot be raised (at its maximum, or missing from the record).
    [[nodiscard]] static std::array<float, kTalentCount> TalentWeights();
    [[nodiscard]] int RandomTalentID();
    [[nodiscard]] int RandomStoneCommon();
    [[nodiscard]] int RandomStoneEpic();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    [[nodiscard]] float NextRandom();
    engine::SubscriptionToken sceneLoadedToken_ = 0;
};

}  // namespace game
