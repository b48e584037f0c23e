#pragma once
// The shop: four tabs (packs, gems, coins, chests) switched by their tab
// buttons, opened on the tab its PopupIapParams names. The packs tab is its
// own component (TabPacks). The gems tab sells five gem packs for real money,
// each doubled until it is bought once while its "packgemx2" key is set, and
// gives 50 gems for a video every 3 hours; the coins tab trades gems and spin
// tickets for coins and gives 5000 coins for a video every 3 hours. Each
// charge is saved with its credit (the reward-grant dialog credits as it is
// shown) before anything moves on screen.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/services/IapCatalog.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/PopupIapParams.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class SkeletonGraphic;
class Text;
class World;
}  // namespace engine

namespace game {

class CurrentUser;
class TabPacks;
class TimedSchedule;

// One free-video button of the gems or coins tab, driven by its wait.
struct FreeVideoButton {
    engine::Button* button = nullptr;
    engine::Image* img_bg_btnFreeVideo = nullptr;
    engine::Text* txt_btnFreeVideo = nullptr;
    engine::GameObject* objDongHo2 = nullptr;  // the clock
    engine::GameObject* objNoteFree = nullptr;
    void OnReset(const TimedSchedule* wait, const std::string& readyText, const std::string& normal,
                 const std::string& highlight);
};

class PopupIAP : public BaseDialog {
public:
    using TypePopup = PopupIapParams::TypePopup;
    static constexpr int kTabCount = 4;
    static constexpr std::array<const char*, kTabCount> nameTab{"Pack.Title", "Gem.Title", "Coin.Title", "Chest.Title"};
    static constexpr int kFreeGems = 50;
    static constexpr int kFreeCoins = 5000;
    static constexpr int kTicketCoins = 8000;
    static constexpr const char* kGemVideoPlacement = "IAPGem";
    static constexpr const char* kCoinVideoPlacement = "IAPCoin";
    static constexpr int kGemPacks = IapCatalog::kGemPacks;
    static constexpr const char* kGemPackLocation = "TabGems";
    static constexpr const char* kDoubledGemPrefix = "packgemx2";  // + gem pack

    // ---- parts (bound by path when the dialog wakes) ----
    engine::Button* btnBack = nullptr;
    engine::RectTransform* tfButtonBack = nullptr;
    engine::RectTransform* tfTab = nullptr;
    engine::RectTransform* tfContent = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::GameObject* objPacksNote = nullptr;
    engine::GameObject* objGemsNote = nullptr;
    engine::GameObject* objCoinsNote = nullptr;
    engine::GameObject* objChestNote = nullptr;
    std::vector<engine::Text*> txtNameTabs;
    std::vector<engine::GameObject*> panels;  // in TypePopup order
    std::vector<engine::Button*> toggles;     // same order
    std::vector<engine::Image*> toggleLooks;
    FreeVideoButton freeGemVideo;
    FreeVideoButton freeCoinVideo;
    std::vector<engine::Button*> btnCoinPacks;
    engine::Button* btnExchangeTicket = nullptr;
    TabPacks* tabPacks = nullptr;
    engine::SkeletonGraphic* skeletonCoin = nullptr;
    engine::SkeletonGraphic* skeletonGem = nullptr;
    // The gem packs, by pack.
    std::vector<engine::Button*> btnGemPacks;
    std::vector<engine::Image*> imgButton;
    std::vector<engine::Text*> txtCostGemPack;
    std::vector<engine::Text*> txtValueBonus;
    std::vector<engine::Text*> txtSaleInfor;
    engine::GameObject* objSale0 = nullptr;
    engine::GameObject* objgirl_default = nullptr;
    engine::GameObject* objgirl_x2 = nullptr;
    engine::Text* txtTimerX2 = nullptr;
    // ---- editor data (from the layout) ----
    std::vector<std::string> colorsNameTab{"#FFFFFF", "#9AA4B8"};  // shown tab, the others
    std::string lookTabOn = "btn_tab_selected";
    std::string lookTabOff = "btn_tab";
    std::string sprite_bg_normal = "btn_grey";
    std::string sprite_bg_hightlight = "btn_green";
    std::vector<int> coinsPack{10000, 55000, 120000};  // coins given, by coin pack
    std::vector<int> costGem{100, 500, 1000};          // gems charged, by coin pack
    std::vector<std::string> skin{"normal", "x2"};     // the figures': normal, while the double-value sale runs
    // Gems given by gem pack, normally and while doubled. A pack holds a base
    // amount and a bonus: value_gem = base + ValueBonus_Default, value_gemX2 =
    // base + ValueBonus_X2 (what its button shows as "+bonus").
    std::vector<int> value_gem{100, 550, 1200, 2500, 6500};
    std::vector<int> value_gemX2{200, 1100, 2400, 5000, 13000};
    std::vector<int> ValueBonus_Default{0, 50, 200, 500, 1500};
    std::vector<int> ValueBonus_X2{100, 600, 1400, 3000, 8000};
    std::vector<std::string> strSaleDefault{"", "POPULAR", "GOOD DEAL", "GREAT VALUE", "BEST VALUE"};
    std::vector<std::string> strSaleX2{"DOUBLE GEMS", "DOUBLE GEMS", "DOUBLE GEMS", "DOUBLE GEMS", "DOUBLE GEMS"};

    int startingPanel = 0;
    int targetPanel = 0;

    void Setup(std::shared_ptr<DialogParams> params) override;
    void WalkIn() override;
    void WalkOut() override;

    void GoToPanel(int panelNumber);
    void Back();
    // The red dots of the four tab buttons.
    void ShowCoin();

    // ---- gems tab ----
    void GemPack(int idpack);
    void OnFreeGemVideo();
    // The packs' looks, bonus and sale texts, the sale marker and art.
    void OnRefeshUI();
    // Whether gem pack `pack` is on its doubled offer now.
    [[nodiscard]] static bool IsGemPackDoubled(int pack);
    // ---- coins tab ----
    void OnBuyCoin(int idPack);
    void OnFreeCoinVideo();
    void ExchangeTicket();

    // A rewarded video whose reward is granted, with the start of the next
    // wait in the same save, only while that wait is not running (the chest
    // panels' free chest too).
    using FreeVideoWait = TimedSchedule& (*)(CurrentUser&);
    void AskFreeVideo(const char* placement, FreeVideoWait wait, std::function<void()> grant);
    [[nodiscard]] bool VideoAsked() const { return videoAsked_; }

    [[nodiscard]] nlohmann::ordered_json DumpState() const;
    // The shop's section of the state dump.
    static void RegisterDumpSection(engine::World& world);

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowTab(int n);
    bool videoAsked_ = false;  // a free video is up
    int showing_ = 0;
};

}  // namespace game
