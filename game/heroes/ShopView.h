#pragma once
// The hero screen: a carousel of hero cards, one per hero of the hero table,
// and for the hero the carousel stands on its portrait, stats, level
// features, fragment and soul-stone progress, and the buttons that level it
// up, evolve it, unlock it (for gems, spin tickets or fragments), choose it
// as the fighting hero and show its forms.
//
// Every purchase is charged and stored in one save before its effect plays
// (DataManager's hero growth operations); a refusal shows its message and
// charges nothing. While the effect plays an input blocker covers the
// screen; it is taken away on every walk-in and walk-out too, so leaving in
// the middle never leaves the next visit without input.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/GameTypes.h"
#include "game/heroes/InforHero.h"
#include "game/ui/MenuNavigation.h"
#include "game/ui/View.h"

namespace engine {
class Button;
struct EventData;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class SkeletonGraphic;
class Text;
class TrackEntry;
}  // namespace engine

namespace game {

class HeroDataRecord;
class HeroUIManager;
class ShopItem;
class TutorialView1;
class UnlockStats;

class ShopView : public View {
public:
    static constexpr const char* kFxUpdate = "update";
    static constexpr const char* kFxUprank = "uprank";
    static constexpr const char* kFxEnd = "end";

    // The label of a story requirement R (level + 15 x chapter): "chapter.level", both from 1.
    [[nodiscard]] static std::string RequireLabel(int require);

    std::vector<const HeroDataRecord*> fighterDataList;
    std::vector<ShopItem*> shopItems;  // card i shows hero i
    engine::ScrollRect* magnetic = nullptr;
    InforHero inforHero;
    HeroUIManager* heroUI = nullptr;
    UnlockStats* stats = nullptr;
    engine::SkeletonGraphic* fxUpgrade = nullptr;
    engine::GameObject* objBlackPanel = nullptr;
    TutorialView1* tutorialView = nullptr;
    std::vector<std::string> iconCurrencys{"icon_coin", "icon_gem"};
    std::vector<std::string> sprite_progress{"bar_xp", "bar_progress"};  // [0] full, [1] not full
    std::string sprite_unlock_default = "btn_grey";
    std::string sprite_unlock_highlight = "btn_green";
    engine::RectTransform* tfButtonBack = nullptr;
    engine::RectTransform* tfInfor = nullptr;
    engine::RectTransform* handTutorial = nullptr;
    engine::RectTransform* rectName = nullptr;

    // The parts Refresh fills.
    engine::Text* txtName = nullptr;
    engine::GameObject* objFragmentBar = nullptr;
    engine::Image* imgFragmentBar = nullptr;
    engine::Text* txtFragmentBar = nullptr;
    engine::Button* btnUnlockGem = nullptr;
    engine::Text* txtUnlockGem = nullptr;
    engine::Button* btnUnlockFragment = nullptr;
    engine::Image* imgUnlockFragment = nullptr;
    engine::Text* txtUnlockFragment = nullptr;
    engine::Button* btnUnlockTicket = nullptr;
    engine::Text* txtUnlockTicket = nullptr;
    engine::Button* btnUpgrade = nullptr;
    engine::Text* txtUpgradePrice = nullptr;
    engine::Image* imgUpgradeCurrency = nullptr;
    engine::Button* btnRankup = nullptr;
    engine::Button* btnSelect = nullptr;
    engine::Button* btnForms = nullptr;
    engine::Button* btnShop = nullptr;
    engine::Button* btnBack = nullptr;
    engine::Image* imgStone = nullptr;
    engine::Image* imgStoneBar = nullptr;
    engine::Text* txtStone = nullptr;

    // The hero the carousel stands on.
    [[nodiscard]] int selected() const { return selected_; }
    // Whether the input blocker is up (an effect is playing).
    [[nodiscard]] bool IsBlocked() const;

    // Takes the hero table and stands the carousel on the fighting hero
    // (clamped to a card that exists).
    void Setup(std::shared_ptr<ViewParams> params) override;
    // The shop background behind the screen.
    bool PreWalkIn() override;
    // Follows the effect and the balances, lowers the curtain, binds the
    // purchase buttons and arms the screen's guided overlay.
    void WalkedIn() override;
    void WalkedOut() override;
    void Refresh() override;
    // While the overlay runs: on to the chapters; else the view before (the
    // level map when the one before is the fight's blank view).
    void OnBack() override;
    bool AdvanceGuidedTutorial() override;

    void OnSelectItem(int index);
    void OnUpgradeHero();
    void UnlocFighter(CurrencyType currency);
    void OnRankup();
    void OnSelectHero();
    void OnShowInfoRank();
    void OnIAP();
    void OnComplete(engine::TrackEntry& entry);
    void OnEventFxUpgrade(engine::TrackEntry& entry, const engine::EventData& event);

    // The buttons the keyboard and gamepad move through now, in order.
    [[nodiscard]] std::vector<engine::Button*> FocusableButtons() const;
    [[nodiscard]] engine::Button* focusedButton() const { return focused_; }

protected:
    // Takes every part from the template, wires the fixed buttons and adapts
    // the layout to the screen's shape.
    void Awake() override;
    // The device back key (unless an effect plays), and the keyboard: left
    // and right move along the cards, up and down through the buttons,
    // submit presses the focused one.
    void Update() override;
    void OnDisable() override;

private:
    [[nodiscard]] const HeroDataRecord* SelectedHero() const;
    void ShowStoryRequirement(int require, const std::string& option, bool switchToMap);
    void ShowNotEnoughFragments(int have, int target);
    void PlayEffect(const char* animation);
    void SetBlocked(bool blocked);
    void BindPurchaseButtons();
    void StopListening();
    void ArmTutorial();
    void Focus(engine::Button* button);

    int selected_ = 0;
    bool listeningCarousel_ = false;
    engine::SubscriptionToken carouselToken_ = 0;
    engine::Button* focused_ = nullptr;
    MenuNavigation navigation_;
};

}  // namespace game
