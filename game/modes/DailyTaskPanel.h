#pragma once
// The daily-missions panel of the main menu: it slides in from the right
// over a dim background and lists one row per mission of the day's table.
// A finished mission is collected through the reward-grant dialog; an
// unfinished one's button goes to the screen where it is done. Every two
// collected missions reach one of five milestone chests. Everything it shows
// comes from the store, which the new-day reset wipes.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/ConfigDailyMission.h"
#include "game/ui/ButtonWalk.h"

namespace engine {
class GameObject;
class World;
class Image;
class RectTransform;
class ScalePulse;
class ScrollRect;
class Text;
}  // namespace engine

namespace game {

class DailyTaskItem;

class DailyTaskPanel : public engine::Component {
public:
    static constexpr const char* kLocation = "DailyTaskPanel";
    static constexpr const char* kMissionAllKey = "mission.all";
    static constexpr const char* kChestKeyPrefix = "mission.complete.id";
    static constexpr int kChestCount = 5;
    static constexpr int kMissionsPerChest = 2;
    static constexpr int kMilestoneTarget = 10;
    // The milestone chests' rewards, chest by chest.
    enum class ChestReward { Coins, Gems, CommonStone };
    struct Chest {
        ChestReward kind;
        int value;
    };
    static constexpr std::array<Chest, kChestCount> kChests{{{ChestReward::Coins, 1000},
                                                             {ChestReward::Gems, 20},
                                                             {ChestReward::Coins, 3000},
                                                             {ChestReward::CommonStone, 1},
                                                             {ChestReward::Gems, 100}}};

    // ---- parts and editor data (from the layout) ----
    std::vector<DailyTaskItem*> dailyTaskList;  // one row per table row, in table order
    engine::RectTransform* panel = nullptr;      // the part that slides
    engine::ScrollRect* scroll = nullptr;        // the rows' list
    engine::GameObject* objBgBlack = nullptr;
    engine::Text* txtTimerReset = nullptr;
    engine::Text* txtProgress = nullptr;
    engine::Image* imgProgress = nullptr;
    std::vector<engine::Image*> imgIconProgress;
    std::vector<engine::GameObject*> objProgressComplete;
    std::vector<engine::ScalePulse*> animRewardProgress;
    std::string sprite_coin = "icon_coin";
    std::string sprite_gem = "icon_gem";
    std::string spriteButtonDoing = "btn_blue";
    std::string spriteButtonCollect = "btn_green";
    std::string spriteButtonDefault = "btn_grey";
    std::vector<std::string> spriteIconProgressDefault;
    std::vector<std::string> spriteIconProgressComplete;
    float posY = -49;
    float hidePosX = 1500;
    // The panel's anchor is its parent's centre, so this centres it at every shape.
    float showPosX = -335;
    float showTime = 0.3f;
    bool isSetup = false;

    // Runs when the panel starts to close (its own close button, a go-to,
    // the menu's toggle or back key), so the menu's toggle knows.
    std::function<void()> onClosed;

    // The menu's set-up: hidden at once, rows loaded; whether a finished
    // mission waits to be collected (the menu's badge).
    bool CheckDailyTask();
    // The menu's badge refresh: rows loaded again; same answer.
    bool ReCheckDailyTask();
    void Open();
    void Close();
    [[nodiscard]] bool IsOpen() const { return open_; }
    // A row's button: a go-to while the mission is unfinished, else the collect.
    void OnClaim(int rowIndex);
    // Milestone chest 0 to 4: pays once it is reached and until it is collected.
    void OnGetRewardProgress(int chest);

    // ---- rules, public for the tests and the dump ----
    // The amount a mission pays (coins grow with the chapter reached).
    [[nodiscard]] static int RewardValue(const ConfigDailyMissionRecord& record);
    [[nodiscard]] static int MissionsCollectedToday();
    [[nodiscard]] static int ChestsReached();
    [[nodiscard]] static bool ChestCollected(int chest);
    // The rows the panel walks: the shorter of the table and `rows`.
    [[nodiscard]] static int RowCount(int rows);
    // The table row of the row widget `rowIndex`, or null.
    [[nodiscard]] const ConfigDailyMissionRecord* Record(int rowIndex) const;
    // The dump's "missions" section: today's progress, the milestones and,
    // with a menu up, the panel's rows as it shows them.
    static void RegisterDumpSection(engine::World& world);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Setup();
    void Localize();
    bool LoadDailyTaskData();
    void OnShowProgressToday();
    void GoTo(ConfigDailyMissionRecord::EView target);
    void Collect(const ConfigDailyMissionRecord& record);
    void SlideTo(float x, bool hideAfter);
    void StepKeys();

    bool open_ = false;
    ButtonWalk walk_;
    const void* lastFocused_ = nullptr;
};

}  // namespace game
