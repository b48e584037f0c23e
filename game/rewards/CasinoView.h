#pragma once
// The reward wheel: eight slots of coins, gems, a soul stone and a spin
// ticket, spun once a day for free, for coins at any time, or for a rewarded
// video (five a day, a minute apart); ten picks at once for gems, shown as
// reward cards; and a featured hero unlocked with ten spin tickets.
//
// A spin is paid, drawn and credited in one save the moment it starts; the
// turn of the wheel and the payout dialog half a second after it only show
// what is already stored, so a kill at any frame loses nothing and gives
// nothing twice. While a spin runs the spin buttons and the back key do nothing.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/ui/ButtonWalk.h"
#include "game/ui/View.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class World;
}  // namespace engine

namespace game {

class HeroUIManager;

class CasinoView : public View {
public:
    enum class CasinoRewardType : int {
        FIGHTER_0 = 0, FIGHTER_1 = 1, FIGHTER_2 = 2, FIGHTER_3 = 3, FIGHTER_4 = 4, FIGHTER_5 = 5,
        FIGHTER_RANDOM = 6, MAREVE = 7, GEM = 8, EPIC_KEY = 9, COMMON_KEY = 10, STONE = 11, TICKET_SPIN = 12,
    };
    struct CasinoRewardConfig {
        CasinoRewardType type = CasinoRewardType::MAREVE;
        int amount = 0;
        int chance = 0;  // weight
    };
    // One slot's prize as drawn: the kind, the amount, and the stone tier or hero it is of.
    struct Prize {
        CasinoRewardType type = CasinoRewardType::MAREVE;
        int amount = 0;
        int id = 0;
    };
    enum class SpinKind { Free, Coin, Video };

    static constexpr int kSlotCount = 8;
    static constexpr int kCoinSpinPrice = 4000;
    static constexpr int kTenPicksPrice = 450;
    static constexpr int kTenPicks = 10;
    static constexpr int kVideoSpinsPerDay = 5;
    static constexpr int kTicketsToUnlock = 10;
    static constexpr int kFeaturedDefault = 8;
    static constexpr float kPayoutDelaySeconds = 0.5f;
    static constexpr const char* kLocation = "CasinoView";
    static constexpr const char* kVideoLocation = "Casino";
    static constexpr const char* kVideoSpinsKey = "remaining.spin";
    static constexpr const char* kFreeTodayKey = "casinoview.free.today";

    // The wheel's slots, slot i at 45 × i degrees (weights 128 in all).
    [[nodiscard]] static const std::array<CasinoRewardConfig, kSlotCount>& sConfigReward();
    // The hero the hero screen named for the next showing (-1: none); cleared when the view walks out.
    [[nodiscard]] static int& IdFromShop();

    // ---- parts (bound by path when the view wakes) ----
    engine::RectTransform* RotateObject = nullptr;
    std::array<engine::Image*, kSlotCount> RewardImages{};
    std::array<engine::Text*, kSlotCount> RewardTexts{};
    engine::Button* FreeButton = nullptr;   // coin spin
    engine::Button* AdsButton = nullptr;    // video spin
    engine::Button* FreeButton2 = nullptr;  // the day's free spin
    engine::Button* GemButton = nullptr;    // ten picks
    engine::Button* btnBack = nullptr;
    engine::Button* btnGetSelwyr = nullptr;
    engine::GameObject* videoReaddy = nullptr;
    engine::GameObject* videoNotReaddy = nullptr;
    engine::Text* txtTimeCountdown = nullptr;
    engine::Text* txtRemaining = nullptr;
    engine::GameObject* objFREE = nullptr;
    engine::GameObject* objFREE_WAIT = nullptr;
    engine::Text* txtTimerOneday = nullptr;
    engine::RectTransform* tfMid = nullptr;
    engine::RectTransform* rtfTitle = nullptr;
    engine::RectTransform* tfButtonBack = nullptr;
    engine::RectTransform* rtfSpin = nullptr;
    engine::GameObject* objSelwyr = nullptr;
    engine::GameObject* objGetSelwyr = nullptr;
    engine::GameObject* objBtnGetSelwyr = nullptr;
    HeroUIManager* heroUI = nullptr;
    engine::Text* txtHP = nullptr;
    engine::Text* txtDmg = nullptr;
    engine::Text* txtSpeed = nullptr;
    engine::Text* txtKI = nullptr;
    engine::Text* txtNameHero = nullptr;
    engine::Text* txtValueTicketCurrent = nullptr;
    // ---- editor data ----
    // Slot icons: 0 coins, 1 gems, 2 epic key, 3 common key, 4 spin ticket.
    std::vector<std::string> RewardImageSprites{"icon_coin", "icon_gem", "icon_key_epic", "icon_key", "icon_ticket"};

    int ID_Hero = kFeaturedDefault;
    bool isSpinning = false;   // the wheel is turning or paying: no sway
    bool mIsSpinning = false;  // a spin was started and has not paid out yet

    void Setup(std::shared_ptr<ViewParams> params) override;
    bool PreWalkIn() override;
    void WalkedIn() override;
    void WalkedOut() override;
    void OnBack() override;

    // The buttons' handlers; each tests its own condition.
    void FreeSpin();    // coin spin
    void FreeSpin2();   // the day's free spin
    void AdsSpin();     // video spin
    void SpinByGem();   // ten picks
    void UnlockSelwyr();

    [[nodiscard]] static int GetID_Reward(engine::World& world);
    [[nodiscard]] int GetIDHero() const;
    void CheckSelwyr();
    void OnChangeMoney();
    void UpdateUI();
    void OnRemaining();

    // Whether today's free spin is still there, and the video spins used today.
    [[nodiscard]] static bool FreeSpinAvailable();
    [[nodiscard]] static int VideoSpinsToday();
    // The prize of the last spin paid in this run, for the dump and the tests.
    [[nodiscard]] static const Prize* LastPrize();
    [[nodiscard]] static int LastSlot();
    // The state dump's "wheel" section.
    static void RegisterDumpSection(engine::World& world);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Charges the spin, draws it, credits the prize and counts the mission,
    // in one save; then turns the wheel to it.
    void RequestSpin(SpinKind kind);
    [[nodiscard]] Prize Resolve(const CasinoRewardConfig& slot) const;
    engine::Routine CRGetReward(Prize prize);
    void SetSpinButtonsClickable(bool clickable);
    void ShowFreeBlock();
    void ShowFeaturedStats();
    [[nodiscard]] bool FeaturedLocked() const;
    [[nodiscard]] bool KeysBlocked() const;
    void HandleBackKey();

    bool videoAsked_ = false;
    bool subscribed_ = false;
    int payoutGeneration_ = 0;
    ButtonWalk walk_;
};

}  // namespace game
