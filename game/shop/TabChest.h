#pragma once
// What the two chest panels of the shop's chests tab share: a chest opened
// with a key of its kind, with gems, or free on a wait; each opening builds
// its card list and hands it to the reward card popup. The opening's charge,
// its cards, its daily-mission step and (for a free one) the next wait are
// one commit, made before the chest moves or a card turns, so a kill at any
// frame of the reveal loses nothing and gives nothing twice.
//
// The panel holds no state of its own: balances live in the data store, the
// free waits in the profile's schedules.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/core/ConfigDailyMission.h"

namespace engine {
class GameObject;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace game {

class PopupIAP;
class TimedSchedule;
struct RewardParams;

class TabChest : public engine::Component {
public:
    // Indexes animationReferenceAsset.
    enum class EAnimationName : int { END = 0, IDLE_OPEN = 1, IDLE = 2, OPEN = 3, START = 4 };
    using TypeMission = ConfigDailyMissionRecord::TypeMission;

    // ---- parts (bound by path when the panel wakes) ----
    PopupIAP* iapView = nullptr;
    engine::Text* txtTimeSchedule = nullptr;
    engine::GameObject* objFree = nullptr;
    engine::GameObject* objNokey = nullptr;
    engine::GameObject* objHasKey = nullptr;
    engine::Text* txtKey = nullptr;   // "n/1"
    engine::Text* txtKey2 = nullptr;  // "n"
    engine::SkeletonGraphic* skeletonGraphic = nullptr;
    // ---- editor data ----
    std::vector<std::string> animationReferenceAsset{"end", "idle_open", "idle", "open", "start"};

    void OnOpenKey();
    void OnOpenGem();
    virtual void OnOpenFree() = 0;

    // The key and free groups as the balances and the wait stand now (only
    // while the free chest waits).
    void OnRefressItem();
    virtual void OnShowFree() = 0;
    void OnShowHasKey();
    void OnShowNokey();

    [[nodiscard]] const std::string& AnimName(EAnimationName name) const;
    // The animation the chest loops once the current one has played.
    [[nodiscard]] EAnimationName IdleLoop() const;
    // Which group shows: "free", "haskey", "nokey" or "" before the first refresh.
    [[nodiscard]] std::string ShownGroup() const;
    [[nodiscard]] int Keys() const;
    [[nodiscard]] bool FreeReady() const;

    // Both panels' part of the shop's state dump: keys, free waits, the tab's tutorial.
    [[nodiscard]] static nlohmann::ordered_json DumpState();

protected:
    // What differs between the common and the epic chest.
    struct Kind {
        const char* location;      // the spend location and the video placement
        const char* keyItem;       // the extra spend event's item
        int gemPrice;
        TypeMission mission;
        bool soundBeforeCards;     // the opening sound before the cards are drawn
        bool epicKeys;             // which key opens it
    };
    explicit TabChest(Kind kind) : kind_(kind) {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    [[nodiscard]] virtual TimedSchedule* FreeWait() const = 0;
    // Called from the epic panel once its key opening has been shown.
    virtual void AfterKeyOpening() {}
    // Once the chest's figure is there, before it plays its start.
    virtual void OnChestShown() {}
    // Once the start is playing.
    virtual void AfterChestStarted() {}
    // Only the free group shown.
    void ShowFreeGroup();

    // One opening: `charge` and the cards (built by `build`) and the daily
    // mission in one save, and with a free opening the next wait too; then
    // the chest opens and the card popup reveals the cards already credited.
    using CardBuilder = void (RewardParams::*)();
    void OpenChest(const std::function<void()>& charge, CardBuilder build, bool free);
    virtual CardBuilder Cards() const = 0;
    // `chests` opened for `price` gems (the spend at `location`); too few
    // gems move the shop to its gems tab instead.
    void OpenForGems(int price, const char* location, CardBuilder build, int chests);
    // The extra spend event of an opening that used no key.
    void ReportSpend(int chests, const char* location) const;
    // The wait line: the upper-cased "Chest.GetForFree" with the time left.
    void ShowWaitLine(const std::string& timeLeft);

    const Kind kind_;

private:
    engine::Routine IEShow();
    void ShowOnly(engine::GameObject* group);
};

}  // namespace game
