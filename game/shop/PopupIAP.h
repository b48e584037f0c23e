#pragma once
// The shop: four tabs (packs, gems, coins, chests) switched by their tab
// buttons, opened on the tab its PopupIapParams names. The coins tab trades
// gems and spin tickets for coins and gives 5000 coins for a rewarded video
// every 3 hours; the gems tab gives 50 gems for a video every 3 hours. Each
// charge is saved with its credit (the reward-grant dialog credits as it is
// shown) before anything moves on screen.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/ui/BaseDialog.h"
#include "game/ui/PopupIapParams.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class World;
}  // namespace engine

namespace game {

class CurrentUser;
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
    // ---- editor data (from the layout) ----
    std::vector<std::string> colorsNameTab{"#FFFFFF", "#9AA4B8"};  // shown tab, the others
    std::string lookTabOn = "btn_tab_selected";
    std::string lookTabOff = "btn_tab";
    std::string sprite_bg_normal = "btn_grey";
    std::string sprite_bg_hightlight = "btn_green";
    std::vector<int> coinsPack{10000, 55000, 120000};  // coins given, by coin pack
    std::vector<int> costGem{100, 500, 1000};          // gems charged, by coin pack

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
    void OnFreeGemVideo();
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
