#pragma once
// The celebration of a hero won, bought or evolved: the hero in its form
// now, an effect, then its stats. Shown for an unlock it is also the step
// that marks the hero unlocked, saves and makes it the fighting hero, once
// per showing, on its first walk-in. The back key and the back button wait
// for the effect's "end" (at once when the effect cannot play).
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "game/ui/BaseDialog.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class SkeletonGraphic;
class Text;
class TrackEntry;
struct EventData;
}  // namespace engine

namespace game {

class HeroUIManager;

struct PopupUnlockParams : DialogParams {
    int ID = 0;             // hero
    bool isRankup = false;  // false: an unlock; true: an evolve
    PopupUnlockParams(int id = 0, bool rankup = false) : ID(id), isRankup(rankup) {}
};

class PopupUnlock : public BaseDialog {
public:
    static constexpr const char* kFxUprank = "uprank";
    static constexpr const char* kFxEnd = "end";
    static constexpr float kShowInfoSeconds = 0.5f;

    std::string spriteRank = "hero_rank_";  // badge looks: this + the rank's number
    HeroUIManager* heroUI = nullptr;
    engine::SkeletonGraphic* skeletonFx = nullptr;
    engine::Text* txtName = nullptr;
    engine::Button* btnBack = nullptr;
    engine::RectTransform* tfChar = nullptr;
    engine::RectTransform* tfInfo = nullptr;
    engine::Text* txtDmg = nullptr;
    engine::Text* txtHp = nullptr;
    engine::Text* txtKI = nullptr;
    engine::Text* txtSpeed = nullptr;
    engine::Text* txtRank = nullptr;
    engine::Text* txtLevel = nullptr;
    engine::Image* imgRank = nullptr;
    int ID = 0;
    bool isRankup = false;

    void Setup(std::shared_ptr<DialogParams> params) override;
    void WalkIn() override;
    void OnShowUnlock(int hero);
    void OnShowRankup(int hero);
    void OnEventFxUpgrade(engine::TrackEntry& entry, const engine::EventData& event);
    void OnComplete(engine::TrackEntry& entry);
    void OnBack();

    // The template animation that presents the name, the portrait and the stats.
    void anim_showinfo();
    // Parameters of the wrong kind: this showing changes nothing and closes.
    [[nodiscard]] bool HasHero() const { return hasHero_; }
    // The effect has ended (or could not play): the dialog may close.
    [[nodiscard]] bool CanClose() const { return !isSkipDevice; }

protected:
    void Awake() override;
    void Update() override;

private:
    void StartEffect();
    void FinishEffect();
    void ShowInfo();

    bool hasHero_ = false;
    bool endQueued_ = false;
    engine::GameObject* content_ = nullptr;
    engine::Vec2 charShown_{};
    engine::Vec2 infoShown_{};
};

}  // namespace game
