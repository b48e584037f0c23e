#pragma once
// The conversion dialog, three tabs: the fragment conversion (five
// fragments of hero A become three of hero B, for coins or a rewarded
// video) and the soul-stone merge and split tabs, which host the stone
// panel. A conversion is charged and credited in one save, before the
// reward-grant dialog shows its fragments; a refused one charges nothing.
// The first opening on the fragment tab gives hero 0 the fragments of one
// conversion and guides the player through it, free, once.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/shop/CardConvert.h"
#include "game/ui/BaseDialog.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class World;
}  // namespace engine

namespace game {

class CardHero;
class MergeSplitStone;
class TutorialView1;

class PopupConvert : public BaseDialog {
public:
    static constexpr const char* kTutorialKey = "PopupConvert";
    static constexpr const char* kVideoLocation = "PopupConvert";
    static constexpr int kTabFragment = 0;
    static constexpr int kTabMerge = 1;
    static constexpr int kTabSplit = 2;
    static constexpr std::array<const char*, 3> nameTab{"Convert.Title", "Other.Merge", "Other.Split"};

    // The tab the next opening starts on (0 fragments, 1 merge, 2 split);
    // an opening takes it and sets it back to 0.
    [[nodiscard]] static int& idTab();
    // The coin price of a conversion into a hero of `rank`.
    [[nodiscard]] static int CoinPrice(int rank);

    // ---- parts (bound by path when the dialog wakes) ----
    std::vector<CardHero*> cardHero;  // in hero order
    engine::Button* btnBack = nullptr;
    CardConvert cardConvert1;  // slot A: the fragments given
    CardConvert cardConvert2;  // slot B: the fragments received
    engine::Button* btnConvertVideo = nullptr;
    engine::Button* btnConvertGold = nullptr;
    engine::Text* txtNote = nullptr;
    engine::Image* imgIcon = nullptr;  // the coin beside the price
    engine::Text* txtCoinConvert = nullptr;
    engine::GameObject* panelBlock = nullptr;
    std::vector<engine::RectTransform*> tabletAnchors;  // scaled down on a tablet
    engine::RectTransform* tfButtonBack = nullptr;
    TutorialView1* tutorialView = nullptr;
    std::vector<engine::Button*> toggles;  // the three tab buttons
    std::vector<engine::Image*> toggleLooks;
    std::string lookTabOn = "btn_tab_selected";
    std::string lookTabOff = "btn_tab";
    engine::Text* txtTitle = nullptr;
    engine::GameObject* objFragment = nullptr;
    engine::GameObject* objScrollFragment = nullptr;
    MergeSplitStone* mergeSplit = nullptr;

    int idSelected = -1;
    bool isCardConvertTarget = false;  // slot B is the one being filled
    int startingPanel = 0;
    int targetPanel = 0;

    void Setup(std::shared_ptr<DialogParams> params) override;
    void WalkIn() override;
    void WalkOut() override;
    [[nodiscard]] bool IsTutorial() const override;

    void OnRefreshItem();
    void GoToPanel(int n);
    void OnSwitchTarget(bool target);
    void OnSelectCardConvert(bool target);
    void OnSelectCard(int id);
    void OnShowNotes();
    // The price of converting into slot B's hero.
    [[nodiscard]] int coinConvert() const;
    void OnConvertGold();
    void OnConvertVideo();
    void OnShowCoinPacks();
    void OnShowGemPacks();
    // The prompt for hero A's fragments short of a conversion.
    static void ShowNotEnoughFragments(int heroA);
    void OnShowDialog(const std::string& note);
    void OnBack();

    [[nodiscard]] bool TutorialRunning() const;
    // The conversion dialog's and the reveal's section of the state dump.
    static void RegisterDumpSection(engine::World& world);

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowPanel(int n);
    void ShowPrice();
    // Both slots filled and A's fragments enough: the refusals of both ways to pay.
    [[nodiscard]] bool CheckSlots();
    // Charges A's fragments (and `coins`) and grants B's in one save.
    void OnConvertSuccess(int heroA, int heroB, int coins);

    bool freeUsed_ = false;     // the guided conversion was given
    bool videoAsked_ = false;   // a conversion video is up
    int showing_ = 0;
};

}  // namespace game
