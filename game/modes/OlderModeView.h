#pragma once
// What the older mode screens (the mode picker, the story, arcade and versus
// hero pickers and the end-of-match view) share: the back button and the
// balances of their top bar, the arcade background, the keyboard and gamepad
// walk through their buttons, the hero list and the game-mode table's reward.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/AudioManager.h"
#include "game/core/GameTypes.h"
#include "game/ui/ButtonWalk.h"
#include "game/ui/View.h"

namespace engine {
class Button;
class GameObject;
class Image;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace game {

class CharacterItem;
class FxHero;
class TutorialView1;
struct ConfigGameModeRecord;

// A fighter's stand on a picker: its figure, name, rank aura and (for heroes) rank badge.
struct FighterStand {
    engine::SkeletonGraphic* figure = nullptr;
    engine::Text* name = nullptr;
    FxHero* aura = nullptr;
    engine::Image* rank = nullptr;  // optional
};

class OlderModeView : public View {
public:
    static constexpr const char* kCharacterItemPath = "ui/Hero/CharacterItem";
    static constexpr float kPanelSeconds = 0.25f;
    static constexpr const char* kDifficultNames[4] = {"EASY", "MEDIUM", "HARD", "HELL"};

    engine::Button* btnBack = nullptr;
    engine::Text* txtCoin = nullptr;
    engine::Text* txtGem = nullptr;
    engine::GameObject* fighterListContent = nullptr;  // where the hero cells go
    std::vector<CharacterItem*> fighterList;           // one cell per hero record, in index order
    int currentIndex = 0;                              // the chosen hero
    GameDifficult currentDifficult = GameDifficult::EASY;
    // The difficulty panel (when the screen has one): its buttons, their
    // labels, their markers (optional), and the difficulty and reward labels.
    engine::GameObject* objDifficulties = nullptr;
    std::array<engine::Button*, 4> btnDifficults{};
    std::array<engine::Text*, 4> txtDifficults{};
    std::array<engine::GameObject*, 4> objDifficultMarks{};
    engine::Text* txtDifficult = nullptr;
    engine::Text* txtReward = nullptr;
    FighterStand player;                               // the chosen hero's stand

    // The name a difficulty is shown by ("EASY" for a value outside the four).
    [[nodiscard]] static std::string DifficultName(GameDifficult difficulty);
    // The game-mode table's record of a mode at a difficulty; null, with a log
    // line naming the key, when the table or the record is missing.
    [[nodiscard]] static const ConfigGameModeRecord* ModeRecord(GameMode mode, GameDifficult difficulty);
    // The battle map after `map`, wrapping after the last record; none, with a
    // log line, when the battle-map table is empty or missing.
    [[nodiscard]] static std::optional<int> NextStage(int map);
    // The name of a battle-map record ("" when there is none).
    [[nodiscard]] static std::string StageName(int map);
    // The reward label of the arcade and versus pickers: "x???" in survival,
    // else "x {0}" with the record's reward ("x 0" without a record).
    [[nodiscard]] static std::string RewardText(GameMode mode, GameDifficult difficulty);
    // Dresses a figure in the hero's current skin, in its set-up pose.
    static void DressHero(engine::SkeletonGraphic* figure, int hero);

    // The button the keyboard or gamepad highlights (null when none).
    [[nodiscard]] engine::Button* focused() const { return walk_.focused(); }
    // A difficulty button of the panel was pressed.
    virtual void OnSelectDifficult(int dif) { (void)dif; }
    [[nodiscard]] bool DifficultiesOpen() const;

    // The arcade background behind the screen.
    bool PreWalkIn() override;
    // A running overlay takes the back key first.
    bool AdvanceGuidedTutorial() override;
    // Balances drawn now and followed while the screen is shown.
    void WalkedIn() override;
    void WalkedOut() override;

protected:
    void Awake() override;
    // The back key, then the keyboard and gamepad walk through the buttons
    // while this screen is on screen and no dialog is up.
    void Update() override;
    void OnDisable() override;

    // The screen's guided overlay, when it has one: while it runs the keys
    // reach only the control its step lifts.
    [[nodiscard]] virtual TutorialView1* GuidedOverlay() const { return nullptr; }
    // The screen takes no input for now (its overlay is about to start).
    [[nodiscard]] virtual bool InputBlocked() const { return false; }
    // The button the walk starts on when none is highlighted.
    [[nodiscard]] virtual engine::Button* PreferredButton() const { return nullptr; }
    // Makes the hero cells once, each pressing `onPress` with its hero;
    // later calls keep them.
    void BuildHeroList(const std::function<void(int)>& onPress);
    // The hero on the player's stand, its cell marked, remembered as the last chosen.
    void OnChooseFighter(int index);
    // The message-with-option dialog of a locked hero, whose option opens the hero screen.
    static void OfferHeroScreen(const std::string& message, const std::string& option);
    // Unlocked heroes' cells first, each group in index order.
    void SortUnlockedFirst();
    // Fills every cell from its hero record and unmarks it.
    void ShowHeroCells();
    // Marks the cell of `hero` and unmarks the others.
    void MarkHeroCell(int hero);
    // The hero to show first: the last one chosen, or 0 when that is no hero.
    [[nodiscard]] static int LastHeroChoose();
    void BindStand(FighterStand& stand, const std::string& path);
    static void ShowHero(FighterStand& stand, int hero);
    static void ShowOpponent(FighterStand& stand, int npc);
    // A panel's move: a clip ending in "_out" or starting "moveout" shrinks the
    // panel away, any other brings it to full size. `played` keeps the clip.
    void PlayPanel(engine::GameObject* panel, const std::string& clip, std::string& played);
    void RefreshBalances();
    // The arcade and versus pickers' panel: opened with the current difficulty
    // marked; a choice sets it (and the game's), names it, closes the panel
    // and shows the reward of the mode at it.
    void OpenMarkedDifficulties();
    void ChooseDifficult(int dif);
    void ShowReward();
    // The next stage of the battle-map table, kept in the game state and named.
    void ChangeStage(int& currentMap, engine::Text* stageName);
    // The chosen hero is the one that fights, at the chosen difficulty:
    // training goes straight to the pre-fight screen, the other modes
    // through the booster dialog. With ownStage the picker's stage (`map`) is
    // the fight's arena; without it the battle keeps its own rule.
    void LaunchFight(const char* picker, bool ownStage);
    // Menu switches go behind the curtain.
    static void SwitchBehindCurtain(ViewIndex id);
    static void ShowMessage(const std::string& text);
    static void Sound(MenuSoundIndex id);

private:
    void Follow(bool on);
    bool following_ = false;
    ButtonWalk walk_;
};

}  // namespace game
