#pragma once
// The rules of a won story fight, kept apart from the popup that shows them:
// where the story selection goes next, the three stars, what the win pays,
// what the multiplier video adds, the star chest and what is saved when the
// popup goes away. The popup drives one WinRewards per showing.
#include <array>
#include <functional>
#include <memory>
#include <string>

namespace game {

struct RewardParams;
struct WinCache;

class WinRewards {
public:
    static constexpr int kStarsPerChest = 15;
    static constexpr const char* kPayLocation = "PopupWin";
    static constexpr float kFastFightSeconds = 180.0f;

    // Where the selection goes after winning (level, map) on a track.
    struct Advance {
        int level = 0;
        int map = 0;
        bool backToWorldMap = false;
    };
    // Easy moves on to the next chapter after its last level (never past the
    // last chapter); hard stays on the chapter's last level.
    [[nodiscard]] static Advance NextSelection(int level, int map, int dif);
    // The track's saved progress after winning (level, map): the targets move
    // up to the next selection and that level is unlocked. The one rule of
    // the win popup and of the main menu's pending win.
    static Advance AdvanceTrack(int level, int map, int dif);

    // Star 0 always; star 1 for a fight under 180 s (always in the tutorial);
    // star 2 for health above half of its maximum.
    [[nodiscard]] static std::array<bool, 3> Stars(float fightSeconds, int health, int maxHealth, bool tutorial);

    enum class Multiplier { X2, X3, X5 };
    [[nodiscard]] static const char* Label(Multiplier m);

    // What one win pays before any video, for the level that was won.
    struct Rewards {
        int coins = 0;
        int gems = 0;
        int fragments = 0;
        int hero = -1;
        bool firstWin = false;
        Multiplier multiplier = Multiplier::X2;
    };
    // `countWin` is the number of wins since the last multiplier video,
    // this one included. `pickHero` draws the first-win hero.
    [[nodiscard]] static Rewards Compute(int level, int map, int dif, bool tutorial, int countWin,
                                         const std::function<int()>& pickHero);

    // What the multiplier video pays on top of what was already paid, and the
    // totals shown afterwards (written back into `shown`).
    struct Extra {
        int coins = 0;
        int gems = 0;
        int fragments = 0;
    };
    [[nodiscard]] static Extra Multiply(Rewards& shown);

    // ---- one showing of the win popup ----
    struct Hooks {
        std::function<void(int)> payCoins;  // default: straight into the balance
        std::function<void(int)> payGems;
        std::function<int()> pickHero;      // default: GameManager::RandomHero
    };

    // Opening: advances the selection and the track targets (not in the
    // tutorial fight), works out the stars and credits the win's coins, gems
    // and first-win fragments, marking the pending win paid in the same save.
    void Open(float fightSeconds, int health, int maxHealth, Hooks hooks = {});

    [[nodiscard]] bool isTutorial() const { return tutorial_; }
    [[nodiscard]] int LevelCurrent() const { return levelCurrent_; }
    [[nodiscard]] int MapCurrent() const { return mapCurrent_; }
    [[nodiscard]] int dif() const { return dif_; }
    [[nodiscard]] const std::array<bool, 3>& stars() const { return stars_; }
    [[nodiscard]] const Rewards& shown() const { return shown_; }
    [[nodiscard]] bool isBackToWorldMap() const { return backToWorldMap_; }
    [[nodiscard]] bool isShowRate() const { return showRate_; }

    // The multiplier and no-thanks buttons act once per showing, and neither
    // while a video is on its way.
    [[nodiscard]] bool CanChoose() const { return !chosen_ && !videoPending_; }
    // Starts the multiplier: false when the choice is no longer open. The
    // video's answer comes through OnVideoResult.
    bool BeginX2();
    // A video that paid nothing leaves the choice open for no-thanks.
    void OnVideoResult(bool rewarded);
    bool NoThanks();
    [[nodiscard]] bool isChosen() const { return chosen_; }

    // Star chest: counts star i toward the chest when it was earned now and
    // not before, marking it earned in the same save so that it is never
    // counted twice. True when the star was counted. The star that fills the
    // chest (15) grants it in that save too: its cards are credited and the
    // count restarts; `chest`, when given, receives the cards to show.
    bool CountStar(int i, std::shared_ptr<RewardParams>* chest = nullptr);
    // The star chest's cards, credited, with the count back at 0: one save.
    static std::shared_ptr<RewardParams> GrantStarChest();
    // A count left full by an older version or an interrupted grant: the
    // chest is granted now (null when the count is not full).
    static std::shared_ptr<RewardParams> GrantFullStarChest();

    // Saving when the popup goes away (also when the game quits with it up):
    // the earned stars not counted yet are counted toward the chest and the
    // won level completed (not in the tutorial fight), and the pending win is
    // cleared, all in one save. Runs once.
    void Claim();

    // The main menu's credit of a win whose popup never finished (the game
    // ended first): whatever the popup had not credited yet (the reward and
    // the track when the record is not marked paid), then the stars and the
    // completion as Claim does. One save; the record is cleared with it.
    static void CreditPendingWin();

    // The end of the star routine: counts this win under "popupwin.counter"
    // and tells whether a sale offer follows. The rating prompt takes
    // precedence and leaves the counter running.
    static constexpr const char* kSaleCounterKey = "popupwin.counter";
    [[nodiscard]] bool TakeSaleOffer() const;

    // Wins since the last multiplier video; lives for the process.
    static int countWin;

private:
    // Counts every earned star of (level, map, dif) that is not yet flagged.
    static void CountStars(const std::array<bool, 3>& stars, int level, int map, int dif, bool tutorial);
    static bool CountStar(const std::array<bool, 3>& stars, int i, int level, int map, int dif, bool tutorial,
                          std::shared_ptr<RewardParams>* chest);
    static void Pay(const Rewards& rewards, const Hooks& hooks);
    // Unset payments go straight into the balances.
    static Hooks WithDefaults(Hooks hooks);

    Hooks hooks_;
    bool tutorial_ = false;
    int levelCurrent_ = 0;
    int mapCurrent_ = 0;
    int dif_ = 0;
    std::array<bool, 3> stars_{};
    Rewards shown_;
    bool backToWorldMap_ = false;
    bool showRate_ = false;
    bool chosen_ = false;
    bool videoPending_ = false;
    bool claimed_ = false;
};

}  // namespace game
