#pragma once
// The reward-grant dialog: most reward sources hand their reward to the
// player through it. The parameter record's class decides the kind (coins,
// gems, keys, stones, hero fragments, spin tickets); the dialog shows it on an
// animated figure, credits it once per showing, and may offer a rewarded
// video that adds the amount once more (every sixth offer twice more), at
// most seven such videos a day.
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/ui/BaseDialog.h"

namespace engine {
class Button;
class GameObject;
class Image;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace game {

class BuyMarevDialog : public BaseDialog {
public:
    enum class TypeItem : int { COIN = 0, GEM = 1, HERO = 2, COMMON_KEY = 3, EPIC_KEY = 4, STONE = 5, TICKET_SPIN = 6 };
    enum class AnimationName : int { IDLE = 0, OPEN = 1, OPEN_COIN = 2, OPEN_END = 3, OPEN_SL = 4, OPEN_SHOW = 5, OPEN_SHOW_COIN = 6 };

    static constexpr const char* kRemainingKey = "remaining.x2";
    static constexpr int kDailyVideoCap = 7;
    static constexpr float kExitDelaySeconds = 2.0f;

    // ---- parts (bound by path when the dialog wakes) ----
    engine::SkeletonGraphic* skeletonGraphic = nullptr;
    engine::Image* imgFigure = nullptr;  // the figure's body: the reward's own look
    engine::Text* txtValue = nullptr;
    engine::Image* imgMoney = nullptr;
    engine::GameObject* objGroupCoin = nullptr;
    engine::GameObject* objCardHero = nullptr;
    engine::Image* imgIconHero = nullptr;
    engine::Text* txtHeroName = nullptr;
    engine::Image* imgProgress = nullptr;
    engine::Text* txtPogress = nullptr;
    engine::GameObject* objArrow = nullptr;
    engine::Button* btnExit = nullptr;
    engine::Button* btnVideo = nullptr;
    engine::Button* btnClaim = nullptr;
    engine::Text* txtX2 = nullptr;
    engine::Text* txtRemaining = nullptr;
    engine::GameObject* objRemaining = nullptr;
    // ---- editor data (from the layout) ----
    // Figure skins: 0 to 8 the hero ranks, 1 to 7 the stone tiers, the last
    // but one the currency skin.
    std::vector<std::string> skinsRank;
    std::vector<std::string> anims;          // by AnimationName
    std::vector<std::string> spritesMoney;   // coin, gem, common key, epic key, spin ticket
    std::vector<std::string> spritesProgress;  // enough, not enough

    // ---- this showing ----
    int value = 0;
    int ID = 0;
    TypeItem typeItem = TypeItem::COIN;
    std::string location = "BuyMarevDialog";

    // Offers of the video bonus since the last tripled one (for the process, never stored).
    [[nodiscard]] static int& BuyMarevDialogCounter();
    [[nodiscard]] static const char* TypeItemName(TypeItem type);

    void Setup(std::shared_ptr<DialogParams> params) override;
    void WalkIn() override;
    void WalkOut() override;
    void OnOK();
    void OnClaim();
    void OnX2Rward();
    void OnRemaining();
    // The bonus video's answer.
    void OnVideoResult(bool rewarded);

    // Developer options that show the dialog with a sample of each record kind.
    static void AddDeveloperOptions();

    [[nodiscard]] bool VideoOffered() const { return offered_; }
    [[nodiscard]] bool HasKind() const { return hasKind_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Close();
    // Credits `amount` of this showing's kind (hero fragments included).
    void Credit(int amount, bool includeHero);
    // A reward paid before the dialog showed: only its pieces fly.
    void ShowCredited();
    void FillHeroCard();
    void PlayFigure(const std::string& skin, AnimationName animation);
    [[nodiscard]] std::string AnimName(AnimationName animation) const;
    engine::Routine IEDelayExit();

    bool hasKind_ = false;
    bool offered_ = false;
    bool videoAsked_ = false;   // a video is up for this showing
    bool videoCredited_ = false;
    bool closing_ = false;
    bool credited_ = false;  // this showing's reward was credited by its source
    int showing_ = 0;  // counts showings, so a late answer finds its own
};

}  // namespace game
