/*
 * Runs the main menu: it wires the buttons to views and dialogs, keeps the note badges current and
 * decides which overlay, popup or sale offer greets the player. Setup prepares the day's data, the
 * mission panel and the overlays; PreWalkIn counts the visit and WalkedIn then refreshes the
 * badges and may open an offer. Badges follow two DataManager events, which are dropped when the
 * view walks out or is disabled. Update handles the back key, the key highlight and the timed
 * labels. The visit counter and the offer flag are static, so they outlive a single menu.
 */
#include "game/modes/MenuView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/TouchControls.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/TutorialView1.h"
#include "game/core/AudioManager.h"
#include "game/core/ConfigDailyMission.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/CurrentUser.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/HeroDataRecord.h"
#include "game/core/Localize.h"
#include "game/core/TrueTime.h"
#include "game/modes/DailyTaskPanel.h"
#include "game/modes/WinRewards.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/DialogFocus.h"
#include "game/ui/DialogManager.h"
#include "game/ui/GlobalGUI.h"
#include "game/ui/LoadUIView.h"
#include "game/ui/PopupComboParams.h"
#include "game/ui/TopUIMenu.h"
#include "game/ui/UI2DManager.h"
#include "game/ui/ViewManager.h"
#include "game/ui/PopupIapParams.h"

namespace game {
namespace {

using engine::PlayerPrefs::GetInt;
using engine::PlayerPrefs::SetInt;
using TypeMission = ConfigDailyMissionRecord::TypeMission;

// Packs are numbered 0 to 10, and the starter pack is number 5 among them, so buying it counts for
// both bottom offers.
constexpr int kComboPacks = 11;
constexpr int kStarterPack = 5;
constexpr int kOnlineGiftSeconds = 240;
constexpr int kOnlineGiftsPerDay = 10;
constexpr int kLoginDaysShown = 27;
constexpr const char* kDeveloperShortcut = "Key6";

// Shared by the whole program rather than held per menu, so it can be switched on before a menu
// exists.
bool developerShortcut = false;

void Click() { AudioManager::I().PlaySound(MenuSoundIndex::CLICK); }

bool IsComboPackBought(int index) { return GetInt("combo.pack" + std::to_string(index), 0) == 1; }

bool HasFreeGiftToClaim() {
    return GetInt("daily_freegift_0", 0) <= 4 || GetInt("daily_freegift_1", 0) <= 2 ||
           GetInt("daily_freegift_2", 0) <= 4 || GetInt("daily_freegift_3", 0) < 5;
}

// A balance equal to the price is enough. A price in a currency other than these two is never
// covered, so it cannot light the hero badge.
bool CoversPrice(const Cost& price) {
    DataManager& data = DataManager::I();
    switch (price.currencyType) {
        case CurrencyType::MAREVE: return data.marev() >= price.value;
        case CurrencyType::GEM: return data.diamond() >= price.value;
        default: return false;
    }
}

}  // namespace

int MenuView::visitCounter = 0;
bool MenuView::offerPresented = false;

// Being static, both values survive a rebuilt menu; a fresh run has to clear them here, or it
// would inherit the old visit count and a spent first offer.
void MenuView::ResetRun() {
    visitCounter = 0;
    offerPresented = false;
}

void MenuView::EnableDeveloperShortcut(bool on) { developerShortcut = on; }

void MenuView::Awake() {
    engine::Bind(*this, topUIMenu, "TopUIMenu");
    engine::Bind(*this, objChestNote, "Left/BtnChest/Note");
    engine::Bind(*this, objTalentNote, "Left/BtnTalent/Note");
    engine::Bind(*this, objUpgradeHeroNote, "Left/BtnShop/Note");
    engine::Bind(*this, imgTalent, "Left/BtnTalent");
    engine::Bind(*this, imgTalent2, "Left/BtnTalent/Icon");
    engine::Bind(*this, objSpinNote, "Right/BtnCasino/Note");
    engine::Bind(*this, objOnlineRewardNote, "Right/BtnGifts/Note");
    engine::Bind(*this, OBJ_DAILY_TASK_NOTE, "Right/BtnDailyMission/Note");
    engine::Bind(*this, OBJ_DAILY_LOGIN_NOTE, "Right/BtnDailyGift/Note");
    engine::Bind(*this, txtDailyGift, "Right/BtnDailyGift/Label");
    engine::Bind(*this, imgTournament, "Center/BtnTournament");
    engine::Bind(*this, objSaleHero, "Bottom/BtnSaleHero");
    engine::Bind(*this, txtSaleHeroTimer, "Bottom/BtnSaleHero/Timer");
    engine::Bind(*this, objStarterPack, "Bottom/BtnStarterPack");
    engine::Bind(*this, OBJ_DAILY_TASK_PANEL, "DailyTaskPanel");
    // The panel can also close without the menu's toggle, for example by its own button. Without
    // this callback the flag would stay true, the next press of the mission button would count as
    // a close, and StepKeys would keep the menu's keys blocked.
    if (engine::Bind(*this, dailyTaskPanel, "DailyTaskPanel")) dailyTaskPanel->onClosed = [this] { dailyTaskPanelOpen = false; };
    engine::Bind(*this, btnPlay, "Center/BtnPlay");
    tutorialView = TutorialView1::Find(gameObject(), "TutorialShop");
    tutorialKey = TutorialView1::Find(gameObject(), "TutorialKey");

    const std::pair<const char*, std::function<void()>> buttons[] = {
        {"Center/BtnPlay", [this] { OnStartGame(); }},
        {"Center/BtnTournament", [this] { OnStartTournament(); }},
        {"Left/BtnShop", [this] { OnShop(); }},
        {"Left/BtnTalent", [this] { OnTalent(); }},
        {"Left/BtnConvert", [this] { OnConvert(); }},
        {"Left/BtnChest", [this] { OnShowConvert(); }},
        {"Left/BtnHowToPlay", [this] { OnHowToPlay(); }},
        {"Right/BtnCasino", [this] { OnCasino(); }},
        {"Right/BtnGifts", [this] { OnNoelGift(); }},
        {"Right/BtnDailyMission", [this] { OnDailyMission(); }},
        {"Right/BtnDailyGift", [this] {
             // The click belongs to the button, not to OnDailyLoginReward, because Setup opens the
             // same popup without a press.
             Click();
             OnDailyLoginReward();
         }},
        {"Right/BtnAchievement", [this] { OnAdsAchievement(); }},
        {"Bottom/BtnSetting", [this] { OnSetting(); }},
        {"Bottom/BtnSaleHero", [this] { OnShowSaleHero(); }},
        {"Bottom/BtnStarterPack", [this] { OnShowStarterPack(); }},
        {"Bottom/BtnFreeFighter", [this] { OnFighterPack(6); }},
    };
    for (const auto& [path, handler] : buttons) {
        engine::Button* button = nullptr;
        // A path the layout doesn't have is skipped, so a layout may leave out a button without
        // stopping the others from being wired.
        if (engine::Bind(*this, button, path)) button->onClick.AddListener(handler);
    }
}

// ---------------------------------------------------------------- set-up

void MenuView::Setup(std::shared_ptr<ViewParams> params) {
    View::Setup(params);
    const int progress = GameManager::GetTotalLevel();
    const bool talentsOpen = progress >= kTalentsProgress;
    // Grey is only a look and blocks no press: OnTalent and OpenTournament test the same levels
    // again and show the lock message when the level is too low.
    if (imgTalent != nullptr) imgTalent->grey = !talentsOpen;
    if (imgTalent2 != nullptr) imgTalent2->grey = !talentsOpen;
    if (imgTournament != nullptr) imgTournament->grey = progress < kTournamentProgress;

    DataManager& data = DataManager::I();
    // The new-day reset wipes the mission data, so it must come before the panel loads its rows;
    // otherwise the rows and the badge would show yesterday's progress.
    data.CheckResetNewDay();
    // Dropping the old subscription first keeps a single handler when Setup runs again on the same
    // menu.
    data.OnDailyQuestUpdate.Unsubscribe(this);
    data.OnDailyQuestUpdate.Subscribe(this, [this] {
        ShowDailyTaskBadge(dailyTaskPanel != nullptr && dailyTaskPanel->ReCheckDailyTask());
    });
    // CheckDailyTask hides the panel at once, so the flag has to start out as closed to match it.
    dailyTaskPanelOpen = false;
    ShowDailyTaskBadge(dailyTaskPanel != nullptr && dailyTaskPanel->CheckDailyTask());
    Refresh();
    // Comes after the subscription above, so an update announced by the login mission reaches the
    // badge.
    data.UpdateDailyMission(TypeMission::LOGIN, 1);

    // An overlay points only at a button that leads somewhere: while the
    // screen behind it is not built, its key stays scheduled for later.
    if (GetInt(kKeyTutorialKey, 0) == 1 && DialogManager::I().CanShow(DialogIndex::PopupIAP)) {
        TutorialView1::Show(tutorialKey);
        SetInt(kKeyTutorialKey, 2);
    }
    // The shop overlay takes precedence over the login gift popup, which opens only when the
    // overlay's conditions fail and today's gift is still uncollected. The stored shop key is only
    // read here, not moved on.
    if (CanUpgradeOrUnlockHero() && GetInt(kShopTutorialKey, 0) == 1 && ViewManager::I().CanShow(ViewIndex::ShopView)) {
        TutorialView1::Show(tutorialView);
    } else if (!data.isCollectDailyGift()) {
        OnDailyLoginReward();
    }
    // The flag is written at each set-up for as long as an upgrade is possible and the upgrade
    // count is still zero.
    if (data.CanUpgradeTalent() && data.GetTalentUpgradeCount() <= 0) SetInt("PopupTalent", 1);
    CheckWinCache();
}

void MenuView::Refresh() {
    DataManager& data = DataManager::I();
    // The badge needs an uncollected gift and a played day of at most 27; from day 28 it stays
    // dark even if the gift is waiting.
    ShowBadge(OBJ_DAILY_LOGIN_NOTE, !data.isCollectDailyGift() && data.saveData.playedDay_ <= kLoginDaysShown);
}

// Returns at the first hero that qualifies. An unlocked hero needs both the fragments and the
// price of its next upgrade. A locked one has two separate ways: enough gems alone, or enough
// fragments together with the required level. With 30 fragments against a need of 30 but a level
// one too low, only the gems can still qualify it.
bool MenuView::CanUpgradeOrUnlockHero() {
    const ConfigUpgradeHeroRecord& prices = ConfigDataManager::UpgradeRecord();
    DataManager& data = DataManager::I();
    const int progress = GameManager::GetTotalLevel();
    for (int hero = 0; hero < kHeroCount; ++hero) {
        const HeroDataRecord* record = ConfigDataManager::Hero(hero);
        if (record == nullptr) continue;
        if (record->getUnlocked()) {
            const CostUpgrade next = prices.GetCostUpgrade(*record);
            if (data.GetFragment(hero) >= next.GetFragment().value && CoversPrice(next.GetCoin())) return true;
            // An unlocked hero must not fall through to the unlock prices below, or owning enough
            // gems would light the badge for a hero already owned.
            continue;
        }
        if (data.diamond() >= prices.GetGemUnlock(hero).value) return true;
        const Cost fragments = prices.GetFragmentUnlock(hero);
        if (data.GetFragment(hero) >= fragments.value && progress >= fragments.LevelRequire) return true;
    }
    return false;
}

// A win whose popup never finished (the game ended with it up) is credited
// by the same rules as the popup, once: see WinRewards::CreditPendingWin.
void MenuView::CheckWinCache() { WinRewards::CreditPendingWin(); }

// ---------------------------------------------------------------- walk-in and walk-out

bool MenuView::PreWalkIn() {
    // Counted before WalkedIn compares the counter, so the current visit is included.
    ++visitCounter;
    UI2DManager::I().ShowUI(UI2DManager::UI2D::MENU);
    return true;
}

void MenuView::WalkedIn() {
    View::WalkedIn();
    AdsManager::I().RequestInterstitial();
    AudioManager& audio = AudioManager::I();
    // Music that is already playing is left alone, so coming back from a screen that kept it
    // doesn't restart the track.
    if (!audio.isMusicPlaying()) audio.PlayMusic(MusicIndex::MENU);
    GlobalGUI::I().loadUIView().EndLoadView(nullptr);
    // The subscription below reports only later changes, so the badges need this first pass to be
    // right on arrival.
    OnRefreshItem();
    DataManager& data = DataManager::I();
    data.OnItemChange.Unsubscribe(this);
    data.OnItemChange.Subscribe(this, [this] { OnRefreshItem(); });
    // The first offer of a run waits only for the daily gift to be collected, which keeps it from
    // competing with the gift popup. After that, an offer comes once the visits since the last one
    // exceed kVisitsBetweenOffers, whether or not the gift is collected.
    if (visitCounter > kVisitsBetweenOffers || (!offerPresented && data.isCollectDailyGift())) PresentSaleOffer();
    UpdateX2Sale();
}

void MenuView::PresentSaleOffer() {
    offerPresented = true;
    switch (GameManager::I().RandomSalePack()) {
        case 0: DialogManager::I().Show(DialogIndex::PopupRemoveAds); break;
        case 1: DialogManager::I().Show(DialogIndex::PopupPackMoney); break;
        default: DialogManager::I().Show(DialogIndex::PackCombo); break;
    }
    // Restarts the spacing for each kind of offer, as the count is shared by all three.
    visitCounter = 0;
}

void MenuView::UpdateX2Sale() {
    auto user = CurrentUser::main();
    if (user == nullptr) return;
    X2SuperSaleSchedule& sale = user->_X2SuperSaleSchedule;
    const int days = DataManager::I().saveData.playedDay_;
    const bool remote = AnalyticsManager::instance().remote.isSaleX2();
    // A running countdown is never restarted. Otherwise the remote switch starts one, or a played
    // day divisible by three: days 3 and 6 do, days 2 and 4 don't. The test for more than 1 keeps
    // out day 0, since 0 % 3 is 0 as well.
    if (!sale.IsCounDown() && (remote || (days > 1 && days % 3 == 0))) sale.OnResetTimer();
    // Read again after the possible reset, so a sale started just now shows its markers on this
    // same visit.
    const bool open = sale.IsCounDown();
    for (engine::GameObject* marker : objX2)
        if (marker != nullptr) marker->SetActive(open);
}

void MenuView::WalkedOut() {
    View::WalkedOut();
    Unsubscribe();
}

void MenuView::OnDisable() {
    View::OnDisable();
    // Covers a menu that is disabled without walking out; the handlers hold this view's pointer
    // and must not outlive it.
    Unsubscribe();
}

void MenuView::Unsubscribe() {
    // At shutdown the DataManager may be gone before the view, and then there is nothing left to
    // unsubscribe from.
    if (!DataManager::Exists()) return;
    DataManager& data = DataManager::I();
    data.OnItemChange.Unsubscribe(this);
    data.OnDailyQuestUpdate.Unsubscribe(this);
}

void MenuView::ShowBadge(engine::GameObject* badge, bool shown) {
    if (badge != nullptr) badge->SetActive(shown);
}

void MenuView::ShowDailyTaskBadge(bool shown) { ShowBadge(OBJ_DAILY_TASK_NOTE, shown); }

// Works out the badges that depend on items and timers. Without a user no countdown is known, so
// the chest and spin badges are lit. The chest badge also stays lit during a countdown while a
// common or epic key is held.
void MenuView::OnRefreshItem() {
    DataManager& data = DataManager::I();
    auto user = CurrentUser::main();
    const bool chestCounting = user != nullptr && user->_CommonChestSchedule.IsCounDown();
    ShowBadge(objChestNote, !chestCounting || data.commonkey() > 0 || data.epickey() > 0);
    const TrueTime* clock = TrueTime::main();
    const int online = clock != nullptr ? clock->time_get_online_reward : 0;
    // At 240 seconds online with 9 gifts taken the first test passes; with 10 taken it fails, and
    // only a free gift can still light the badge.
    ShowBadge(objOnlineRewardNote,
              (online >= kOnlineGiftSeconds && data.get_online_reward_counter() < kOnlineGiftsPerDay) ||
                  HasFreeGiftToClaim());
    ShowBadge(objSpinNote, user == nullptr || !user->_FreeSpinVideoSchedule.IsCounDown());
    ShowBadge(objTalentNote, data.CanUpgradeTalent());
    ShowBadge(objUpgradeHeroNote, CanUpgradeOrUnlockHero());
}

// ---------------------------------------------------------------- every frame

void MenuView::Update() {
    auto* controls = world().FindService<engine::TouchControls>();
    const bool onScreen = ViewManager::Exists() && ViewManager::I().currentView() == this;
    if (controls != nullptr && onScreen) {
        if (developerShortcut && controls->GetButtonDown(kDeveloperShortcut)) DialogManager::I().Show(DialogIndex::popupTalent);
        if (controls->BackPressed()) {
            // A back press ends the frame here, so the same frame's keys can't also move or press
            // the menu's highlight. The labels below catch up on the next frame.
            walk_.Drop();
            HandleDeviceBack();
            return;
        }
    }
    StepKeys(onScreen);
    if (txtDailyGift != nullptr) {
        auto user = CurrentUser::main();
        // Once the gift is collected the label turns into the countdown of the one-day schedule;
        // without a user it falls back to the plain caption.
        txtDailyGift->text = DataManager::I().isCollectDailyGift() && user != nullptr
                                 ? user->_OnedaySchedule.GetTimerMinutesAndHourAndSecond()
                                 : game::Localize("Menu.DailyGift");
    }
    if (objStarterPack != nullptr) objStarterPack->SetActive(GetInt("combo.pack5", 0) == 0);
    if (objSaleHero != nullptr) {
        bool all = true;
        // Stops at the first pack not bought, so the sale button disappears only when all eleven
        // are owned.
        for (int i = 0; i < kComboPacks && all; ++i) all = IsComboPackBought(i);
        objSaleHero->SetActive(!all);
    }
}

// The highlight starts on Play. The open mission panel, a dialog, a guided
// overlay or a view switch takes the keys from the menu.
void MenuView::StepKeys(bool onScreen) {
    // The order matters: onScreen is false when there is no ViewManager, so the test ends before
    // ViewManager::I() is reached below.
    const bool blocked = !onScreen || dailyTaskPanelOpen || DialogFocus::FocusRoot() != nullptr ||
                         !ViewManager::I().IsIdle() || TutorialView1::Running(tutorialView) ||
                         TutorialView1::Running(tutorialKey);
    walk_.Step(world(), gameObject(), blocked, {btnPlay});
}

// The shop overlay goes first if it is running; otherwise the result is whatever the key overlay
// answers.
bool MenuView::AdvanceGuidedTutorial() {
    if (TutorialView1::Running(tutorialView)) return TutorialView1::Advance(tutorialView);
    return TutorialView1::Advance(tutorialKey);
}

// An open mission panel uses up the back step, so the exit dialog needs a second one.
void MenuView::OnBack() {
    if (dailyTaskPanelOpen) {
        if (dailyTaskPanel != nullptr) dailyTaskPanel->Close();
        dailyTaskPanelOpen = false;
        return;
    }
    DialogManager::I().Show(DialogIndex::ExitGameDialog);
}

// ---------------------------------------------------------------- buttons

void MenuView::OnStartGame() {
    Click();
    engine::LogInfo("gameMode " + std::to_string(static_cast<int>(GameManager::I().gameMode)));
    OpenStory();
}

void MenuView::OpenStory() {
    GameManager& game = GameManager::I();
    // The mode and the cleared stage pick are set before the switch starts, so whatever the switch
    // runs already finds them.
    game.gameMode = GameMode::VERSUS;
    game.stagePicked = false;
    ViewManager::I().SwitchViewBehindCurtain(ViewIndex::SelectMapView);
}

void MenuView::OnStartTournament() {
    Click();
    OpenTournament();
}

void MenuView::OpenTournament() {
    if (GameManager::GetTotalLevel() >= kTournamentProgress) {
        // WalkedIn starts the menu track only when nothing is playing, so stopping it here also
        // lets it start afresh on a later return in silence.
        AudioManager::I().StopMusic();
        GameManager::I().gameMode = GameMode::TOURNAMENT;
        ViewManager::I().SwitchViewBehindCurtain(ViewIndex::TournamentView);
    } else {
        ShowFeatureLock(kTournamentProgress, "Tournament.Title");
    }
}

void MenuView::OnTalent() {
    Click();
    if (GameManager::GetTotalLevel() < kTalentsProgress) {
        ShowFeatureLock(kTalentsProgress, "Other.Talents");
        return;
    }
    // Upgrades made in the dialog can use up what the next one costs, so the badge is worked out
    // again when it closes.
    DialogManager::I().ShowDialog(DialogIndex::popupTalent).onClose = [this] {
        ShowBadge(objTalentNote, DataManager::I().CanUpgradeTalent());
    };
}

void MenuView::ShowFeatureLock(int progress, const std::string& featureKey) {
    auto params = std::make_shared<MessageWithOptionDialogParams>();
    params->msg = Localisation().Format("Other.WarningFeature", std::to_string(progress), "1", game::Localize(featureKey));
    params->option = "GO";
    // The option leads to the map, where the player can raise the level that the feature asks for.
    params->OnOptionButton = [] { ViewManager::I().SwitchViewBehindCurtain(ViewIndex::SelectMapView); };
    DialogManager::I().Show(DialogIndex::MessageWithOptionDialog, params);
}

void MenuView::OnShop() {
    Click();
    ViewManager::I().SwitchViewBehindCurtain(ViewIndex::ShopView);
    TutorialView1::Advance(tutorialView);
}

void MenuView::OnHowToPlay() {
    Click();
    ViewManager::I().SwitchViewBehindCurtain(ViewIndex::TutorialView);
}

void MenuView::OnCasino() {
    Click();
    ViewManager::I().SwitchViewBehindCurtain(ViewIndex::CasinoView);
}

void MenuView::OnSetting() {
    Click();
    DialogManager::I().Show(DialogIndex::SettingView);
}

void MenuView::OnConvert() {
    Click();
    DialogManager::I().Show(DialogIndex::PopupConvert);
}

void MenuView::OnShowConvert() {
    Click();
    OnShowChest();
}

void MenuView::OnShowChest() {
    // Moves the key overlay on before the chest opens, for direct calls as well as for the button,
    // since OnShowConvert comes through here too.
    TutorialView1::Advance(tutorialKey);
    View::OnShowChest();
}

void MenuView::OnAdsAchievement() {
    Click();
    DialogManager::I().Show(DialogIndex::AchievementDialog);
}

void MenuView::OnNoelGift() {
    Click();
    DialogManager::I().Show(DialogIndex::OnlineAndFreeDialog);
}

void MenuView::OnShowSaleHero() {
    Click();
    DialogManager::I().Show(DialogIndex::PackCombo);
}

void MenuView::OnShowStarterPack() {
    Click();
    // Update hides the button of a bought pack once per frame; this check also covers a call that
    // arrives before that or from elsewhere.
    if (GetInt("combo.pack5", 0) != 0) return;
    DialogManager::I().Show(DialogIndex::PackCombo, std::make_shared<PopupComboParams>(kStarterPack));
}

void MenuView::OnFighterPack(int index) {
    // Only the holiday pack has a dialog; other packs have none to show.
    if (index == 6) DialogManager::I().Show(DialogIndex::NoelPackDialog);
}

void MenuView::OnDailyMission() {
    // Taken before the panel is touched, because Close runs onClosed, which clears the flag;
    // testing the flag afterwards would mistake a close for an opening.
    const bool opening = !dailyTaskPanelOpen;
    if (opening) {
        Click();
        if (dailyTaskPanel != nullptr) dailyTaskPanel->Open();
    } else {
        AudioManager::I().PlaySound(MenuSoundIndex::BACK);
        if (dailyTaskPanel != nullptr) dailyTaskPanel->Close();
    }
    dailyTaskPanelOpen = opening;
    // The note goes dark on opening and closing alike, and stays so until a quest update or the
    // next set-up works it out again.
    ShowBadge(OBJ_DAILY_TASK_NOTE, false);
}

void MenuView::OnDailyLoginReward() {
    // Both callbacks refresh the login badge, so it is brought up to date whichever of them the
    // popup runs.
    ViewManager::I().ShowPopupDailyGift([this] { Refresh(); }, [this](bool) { Refresh(); });
}

}  // namespace game
