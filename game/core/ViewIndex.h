#pragma once
// The full-screen views, by identifier, and the base of their parameters.
namespace game {

enum class ViewIndex : int {
    None = -1,
    EmptyView = 0,
    MenuView = 1,
    ArcadeView = 2,
    VersusView = 3,
    PrepareFightView = 4,
    UnlockFighterView = 5,
    SettingView = 6,
    CreditView = 7,
    PauseView = 8,
    HelpView = 9,
    SelectModeView = 10,
    ShopView = 11,
    RewardView = 12,
    IAPShopView = 13,
    TutorialView = 14,
    CasinoView = 15,
    SelectLevelView = 16,
    StoryModeView = 17,
    SelectMapView = 18,
    TournamentView = 19,
};

// Empty base of view parameters; views that need data take a subclass.
struct ViewParams {
    virtual ~ViewParams() = default;
};

// What the result paths (the fight's end, the pause view, the tournament's
// win popup) hand the bracket view; it takes no action on it.
struct TournamentViewParams : ViewParams {
    bool isWin = false;
    explicit TournamentViewParams(bool win = false) : isWin(win) {}
};

}  // namespace game
