/*
 * Draws the saved knockout bracket and lets the player act on it: start the next match, begin a
 * new bracket, or collect the chest of a won one. DataManager's tournament record is the source of
 * truth; the view copies its current round into eRound and redraws from it. Setup wires the layout
 * and paints the slots, then WalkedIn decides between the play state and the finished state, which
 * may open the chest. Both ways out of the chest end in PayChest, where a claimed mark in
 * PlayerPrefs keeps a bracket from paying twice.
 */
#include "game/modes/TounamentView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/debug/DebugOptions.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalGUI.h"
#include "game/core/HeroDataRecord.h"
#include "game/core/LoadMainMenu.h"
#include "game/core/LoadUIView.h"
#include "game/core/Localize.h"
#include "game/core/ThisPlatform.h"
#include "game/services/AdsManager.h"
#include "game/ui/DialogManager.h"
#include "game/ui/ViewManager.h"

namespace game {
namespace {

void Sound(MenuSoundIndex id) {
    if (AudioManager::Exists()) AudioManager::I().PlaySound(id);
}

// Overload resolution prefers this plain function to the template below when the argument is a
// GameObject, so objects are switched directly and only components go through gameObject(). A null
// pointer is skipped, which lets a layout leave a part out.
void Show(engine::GameObject* object, bool on) {
    if (object != nullptr) object->SetActive(on);
}

template <class T>
void Show(T* part, bool on) {
    if (part != nullptr) part->gameObject().SetActive(on);
}

void SetLook(engine::Image* image, const std::string& look) {
    if (image != nullptr) image->look = look;
}

void SetText(engine::Text* text, const std::string& value) {
    if (text != nullptr) text->text = value;
}

}  // namespace

std::string TounamentView::OpponentPortrait(int charId) {
    const ConfigFighterRecord* fighter = ConfigDataManager::Fighter(charId);
    return fighter != nullptr ? fighter->image : std::string();
}

// A key that was never written reads as 0, so a fresh profile counts as not claimed.
bool TounamentView::ChestClaimed() { return engine::PlayerPrefs::GetInt(kChestClaimedKey, 0) == 1; }

void TounamentView::AddDeveloperOptions() {
    engine::World::Current().Service<engine::DebugOptions>().AddAction("Developer", "OpenTournament", [] {
        GameManager& game = GameManager::I();
        engine::World& world = engine::World::Current();
        // In the main scene the view can be switched at once. If that scene has no ViewManager
        // yet, control falls to the next check, which warns and returns because the scene is not
        // the boot scene either.
        if (world.scenes().ActiveScene().buildIndex == SceneIndex::MainScene && ViewManager::Exists()) {
            game.gameMode = GameMode::TOURNAMENT;
            ViewManager::I().SwitchViewBehindCurtain(ViewIndex::TournamentView);
            return;
        }
        if (world.scenes().ActiveScene().buildIndex != SceneIndex::BootScene) {
            engine::LogWarning("[Tournament] the bracket opens from the menus or the title screen only");
            return;
        }
        // From the title screen: the main scene opens on the bracket.
        game.gameMode = GameMode::TOURNAMENT;
        // Set before the scene change is requested, so the wanted view is already recorded when
        // the main scene comes up.
        game.defaultViewIndex = ViewIndex::TournamentView;
        GlobalGUI::I().loadMainMenu().ShowBackground(SceneIndex::MainScene);
    });
}

nlohmann::ordered_json TounamentView::DumpState() {
    nlohmann::ordered_json j;
    // Without a DataManager the result is a JSON null, not an object with empty fields.
    if (!DataManager::Exists()) return j;
    const TournamentData& data = DataManager::I().tournamentData;
    j["roundCurrent"] = data.roundCurrent;
    auto& rounds = j["rounds"] = nlohmann::ordered_json::array();
    for (const TournamentRoundData& round : data.rounds) {
        nlohmann::ordered_json r;
        r["unlock"] = round.unlock;
        // One entry per slot: "P" the player, the opponent id, with "*" on a winner.
        auto& slots = r["slots"] = nlohmann::ordered_json::array();
        for (const TournamentNodeData& node : round.nodes) {
            // A slot the player has won reads "P*", while opponent 7 who has not won reads "7".
            std::string slot = node.isUser ? "P" : std::to_string(node.CharId);
            if (node.isWin) slot += "*";
            slots.push_back(slot);
        }
        rounds.push_back(std::move(r));
    }
    j["chestClaimed"] = ChestClaimed();
    // The cast gives null when another view is open or none is, and "view" is then written as
    // null.
    const auto* view = ViewManager::Exists() ? dynamic_cast<const TounamentView*>(ViewManager::I().currentView()) : nullptr;
    if (view != nullptr) {
        j["view"] = {{"round", view->txtRound != nullptr ? view->txtRound->text : std::string()},
                     {"play", view->btnPlay != nullptr && view->btnPlay->gameObject().activeInHierarchy()},
                     {"restart", view->btnRestart != nullptr && view->btnRestart->gameObject().activeInHierarchy()},
                     {"chest", view->ChestOpen()},
                     {"backFromFight", view->backFromFight}};
    } else {
        j["view"] = nullptr;
    }
    return j;
}

void TounamentView::Awake() {
    // Setup calls Awake as well, so the body must run only once; a second pass would add each
    // click listener again and one press would act twice.
    if (wired_) return;
    wired_ = true;
    for (int r = 0; r < kRounds; ++r) {
        auto& nodes = tounaments[static_cast<std::size_t>(r)];
        nodes.clear();
        // Builds the paths from Bracket/Round0/Node0 to Round3/Node1, 16 + 8 + 4 + 2 = 30 slots.
        // The index in the vector equals the index of the slot in the saved round, which
        // LoadTournamentSprite relies on.
        for (int j = 0; j < kSlots[r]; ++j) {
            const std::string path = "Bracket/Round" + std::to_string(r) + "/Node" + std::to_string(j);
            TounamentNode node;
            node.eround = r;
            engine::Bind(*this, node.imgBg, path + "/Bg");
            engine::Bind(*this, node.imgIcon, path + "/Bg/Icon");
            node.imgLine = engine::FindRelative(gameObject(), path + "/Bg/Line");
            nodes.push_back(node);
        }
    }
    engine::Bind(*this, iconWiner, "Side/Winner/Icon");
    engine::Bind(*this, btnPlay, "Side/BtnPlay");
    engine::Bind(*this, btnRestart, "Side/BtnRestart");
    engine::Bind(*this, btnBack, "BtnBack");
    engine::Bind(*this, objBlock, "Side/Block");
    engine::Bind(*this, txtRound, "Side/Round");
    engine::Bind(*this, tfContent2, "Bracket");
    engine::Bind(*this, txtTitle, "Title");
    engine::Bind(*this, btnHep, "BtnHelp");
    engine::Bind(*this, objWin, "Chest");
    // The same object is bound twice: here as the object to show or hide, and on the next line as
    // the button to listen to.
    engine::Bind(*this, objNoThanks, "Chest/Panel/Buttons/BtnNoThanks");
    engine::Bind(*this, btnNoThanks, "Chest/Panel/Buttons/BtnNoThanks");
    engine::Bind(*this, btnX2Reward, "Chest/Panel/Buttons/BtnX2");
    engine::Bind(*this, txtValueHero, "Chest/Panel/Items/Hero/Value");
    engine::Bind(*this, txtValueGem, "Chest/Panel/Items/Gem/Value");
    engine::Bind(*this, txtValueStone, "Chest/Panel/Items/Stone/Value");
    engine::Bind(*this, imgHero, "Chest/Panel/Items/Hero/Icon");
    engine::Bind(*this, imgGemReward, "Chest/Panel/Items/Gem/Icon");
    engine::Bind(*this, imgStone, "Chest/Panel/Items/Stone/Icon");
    engine::Bind(*this, objPopupHelp, "Help");
    engine::Bind(*this, btnCloseHelp, "Help/Panel/BtnClose");
    if (btnNoThanks != nullptr) btnNoThanks->onClick.AddListener([this] { OnNoThank(); });
    if (btnX2Reward != nullptr) btnX2Reward->onClick.AddListener([this] { OnX2Reward(); });
    if (btnPlay != nullptr) btnPlay->onClick.AddListener([this] { OnPlay(); });
    if (btnRestart != nullptr) btnRestart->onClick.AddListener([this] { OnRestart(); });
    if (btnBack != nullptr) btnBack->onClick.AddListener([this] { OnBack(); });
    if (btnHep != nullptr) btnHep->onClick.AddListener([this] {
        Sound(MenuSoundIndex::CLICK);
        ShowHelp(true);
    });
    if (btnCloseHelp != nullptr) btnCloseHelp->onClick.AddListener([this] {
        Sound(MenuSoundIndex::CLICK);
        ShowHelp(false);
    });
}

void TounamentView::Setup(std::shared_ptr<ViewParams> params) {
    // The drawing below needs the bound widgets, so wiring is made sure of first.
    Awake();
    // The result of the fight that led here; the bracket itself already says
    // what became of the player, so the view draws from the record alone.
    const auto* result = dynamic_cast<const TournamentViewParams*>(params.get());
    // Without match parameters the value is -1. The result pointer only borrows from params, so it
    // is read here and in the log line before params is moved into View::Setup.
    backFromFight = result != nullptr ? (result->isWin ? 1 : 0) : -1;
    if (result != nullptr)
        engine::LogInfo(std::string("[Tournament] back from a ") + (result->isWin ? "won" : "lost") + " match");
    View::Setup(std::move(params));
    // Panels left open by an earlier visit are closed here; WalkedIn opens them again if they are
    // due.
    Show(objWin, false);
    Show(objPopupHelp, false);
    if (ThisPlatform::IsTablet()) {
        if (tfContent2 != nullptr) tfContent2->transform().localScale = {0.8f, 0.8f, 1};
        Show(txtTitle, false);
    } else {
        if (tfContent2 != nullptr) tfContent2->transform().localScale = {1, 1, 1};
        Show(txtTitle, true);
    }
    DataManager::I().SaveTournamentData();
    LoadTournamentSprite();
}

void TounamentView::WalkedIn() {
    View::WalkedIn();
    if (AudioManager::Exists()) AudioManager::I().PlayMusic(MusicIndex::TOURNAMENT);
    if (GlobalGUI::Exists()) GlobalGUI::I().loadUIView().EndLoadView(nullptr);
    // The help opens by itself on the first visit only. Later visits find the key at 1 and need
    // the help button.
    if (engine::PlayerPrefs::GetInt(kFirstKey, 0) == 0) {
        engine::PlayerPrefs::SetInt(kFirstKey, 1);
        ShowHelp(true);
    }
    // Runs after the view has walked in, so a chest that is still owed opens over the finished
    // screen and not during Setup.
    TournamentChecking();
}

void TounamentView::WalkedOut() {
    View::WalkedOut();
    // Drops the delayed ShowNoThank and CloseChest calls. A chest still showing at that moment is
    // hidden by the next Setup.
    CancelInvoke();
    if (AudioManager::Exists()) AudioManager::I().StopMusic();
}

void TounamentView::OnBack() {
    // Back closes the topmost panel before it leaves the view. On an open chest it counts as
    // declining the video, so the plain reward is paid; if the doubled one was just paid, PayChest
    // returns early and the panel merely closes.
    if (ChestOpen()) {
        OnNoThank();
        return;
    }
    if (HelpOpen()) {
        ShowHelp(false);
        return;
    }
    Sound(MenuSoundIndex::BACK);
    GlobalGUI::I().loadUIView().StartoadView([] { ViewManager::I().BackEmptyWithView(ViewIndex::MenuView); });
}

std::string TounamentView::PlayerPortrait() const {
    const HeroDataRecord* hero = ConfigDataManager::Hero(GameManager::I().player());
    return hero != nullptr ? hero->getSprite2(false) : std::string();
}

// Redraws each slot from the saved record, so it has to be called again whenever that record
// changes, as OnRestart does.
void TounamentView::LoadTournamentSprite() {
    const TournamentData& data = DataManager::I().tournamentData;
    eRound = data.roundCurrent;
    const std::string player = PlayerPortrait();
    for (int i = 0; i < kRounds; ++i) {
        const auto ri = static_cast<std::size_t>(i);
        const bool haveRound = ri < data.rounds.size();
        for (std::size_t j = 0; j < tounaments[ri].size(); ++j) {
            TounamentNode& node = tounaments[ri][j];
            // A record with fewer rounds or slots than the layout is tolerated: the surplus slots
            // get the locked look.
            const bool haveNode = haveRound && j < data.rounds[ri].nodes.size();
            // Rounds beyond the current one stay locked whatever the record holds. With
            // roundCurrent at 1, rounds 0 and 1 are drawn from the data and rounds 2 and 3 show
            // tour_locked_2 and tour_locked_3.
            if (i > eRound || !haveNode) {
                Show(node.imgIcon, false);
                SetLook(node.imgBg, icon_default[static_cast<std::size_t>(node.eround)]);
                Show(node.imgLine, false);
                continue;
            }
            const TournamentNodeData& slot = data.rounds[ri].nodes[j];
            Show(node.imgIcon, true);
            // A negative CharId marks an empty slot. The player's slot is set to the filled
            // background just below, regardless of its CharId.
            SetLook(node.imgBg, slot.CharId < 0 ? spriteBgs[0] : spriteBgs[1]);
            if (slot.isUser) {
                SetLook(node.imgBg, spriteBgs[1]);
                SetLook(node.imgIcon, player);
            } else if (slot.CharId < 0) {
                Show(node.imgIcon, false);
            } else {
                SetLook(node.imgIcon, OpponentPortrait(slot.CharId));
            }
            Show(node.imgLine, slot.isWin);
        }
    }
}

// The look of an undecided bracket, shared by TournamentChecking and OnRestart so both undo
// exactly what the finished state shows.
void TounamentView::ShowPlayState() {
    Show(iconWiner, false);
    Show(btnPlay, true);
    Show(btnRestart, false);
    Show(objBlock, false);
}

void TounamentView::TournamentChecking() {
    const TournamentData& data = DataManager::I().tournamentData;
    eRound = data.roundCurrent;
    // The conditional yields a temporary copy of the final's slots, kept alive by the reference.
    // It is empty unless the record has exactly four rounds, so the size test below covers a short
    // or damaged record too.
    const auto& final = data.rounds.size() == kRounds ? data.rounds[kRounds - 1].nodes : std::vector<TournamentNodeData>{};
    if (eRound == static_cast<int>(ETounamentRound::Lose) || eRound == static_cast<int>(ETounamentRound::Completed)) {
        const bool won = eRound == static_cast<int>(ETounamentRound::Completed);
        Show(iconWiner, true);
        // After a loss the winner icon takes the second slot of the final. With fewer than two
        // slots there the icon keeps the look it had.
        if (final.size() >= 2) SetLook(iconWiner, won ? PlayerPortrait() : OpponentPortrait(final[1].CharId));
        Show(btnPlay, false);
        Show(btnRestart, true);
        Show(objBlock, true);
        if (won) {
            SetText(txtRound, Localisation().Has("Tournament.Champion") ? game::Localize("Tournament.Champion") : "CHAMPION");
            // Reached on every visit to a won bracket; OpenChest returns at once if the chest is
            // already claimed, and an unclaimed one is offered again.
            OpenChest();
        } else {
            SetText(txtRound, "YOU LOSE");
        }
        return;
    }
    ShowPlayState();
    // The range test guards the index into nameRound. If the text has no translation, the label
    // keeps its present wording.
    if (eRound >= 0 && eRound < kRounds && txtRound != nullptr) {
        const char* key = nameRound[eRound];
        if (Localisation().Has(key)) txtRound->text = game::Localize(key);
    }
}

// ---------------------------------------------------------------- playing

void TounamentView::OnPlay() {
    Sound(MenuSoundIndex::CHOOSE);
    const TournamentData& data = DataManager::I().tournamentData;
    // Searches from the final downwards, so the latest unlocked round with a full pair is played:
    // with rounds 0 and 1 unlocked it picks round 1. If none qualifies, the press only makes its
    // sound.
    for (int r = kRounds - 1; r >= 0; --r) {
        const auto ri = static_cast<std::size_t>(r);
        if (ri >= data.rounds.size() || !data.rounds[ri].unlock || data.rounds[ri].nodes.size() < 2) continue;
        GameManager& game = GameManager::I();
        game.gameMode = GameMode::TOURNAMENT;
        // Slot 0 is the player's, so slot 1 of the same round is the opponent. Mode and opponent
        // are stored in GameManager before the booster dialog opens.
        game.npc = data.rounds[ri].nodes[1].CharId;
        engine::LogInfo("[Tournament] round " + std::to_string(data.roundCurrent) + ": hero " +
                        std::to_string(game.player()) + " against opponent " + std::to_string(game.npc) +
                        ", AI level " + std::to_string(game.GetEnemyAILevel()));
        // The booster dialog charges the round's energy and leads on to the
        // pre-fight screen; the fight's result brings the player back here.
        DialogManager::I().Show(DialogIndex::BoosterDialog);
        return;
    }
}

void TounamentView::OnRestart() {
    Sound(MenuSoundIndex::CLICK);
    DataManager& data = DataManager::I();
    // The old bracket is cleared before loading, and the result is saved before anything is
    // redrawn from it.
    data.OnClearTour();
    data.LoadTournamentData();
    data.SaveTournamentData();
    // Without this reset the chest of the new bracket would count as paid already.
    engine::PlayerPrefs::SetInt(kChestClaimedKey, 0);
    engine::PlayerPrefs::Save();
    CancelInvoke();
    CloseChest();
    ShowPlayState();
    if (txtRound != nullptr && Localisation().Has(nameRound[0])) txtRound->text = game::Localize(nameRound[0]);
    LoadTournamentSprite();
}

void TounamentView::ShowHelp(bool show) { Show(objPopupHelp, show); }

// Looks at the object's own active flag, not at its parents, and a layout without the panel counts
// as closed.
bool TounamentView::ChestOpen() const { return objWin != nullptr && objWin->activeSelf(); }

bool TounamentView::HelpOpen() const { return objPopupHelp != nullptr && objPopupHelp->activeSelf(); }

// ---------------------------------------------------------------- bracket chest

void TounamentView::OpenChest() {
    if (ChestClaimed()) return;  // paid already for this bracket
    GameManager& game = GameManager::I();
    // The hero and the stone are drawn anew at each opening and kept in members, because PayChest
    // must hand out the same two that the panel shows.
    IDHero = game.RandomHero();
    IDStone = game.RandomStoneEpic();
    Show(objWin, true);
    // The decline button appears only after two seconds, through the delayed call at the end, or
    // sooner when a video ends without a reward.
    Show(objNoThanks, false);
    Show(btnX2Reward, true);
    if (btnX2Reward != nullptr) btnX2Reward->SetInteractable(true);
    // These labels are only text. The amounts really paid are the arguments in OnNoThank, 50 gems,
    // 10 fragments and 1 stone, so the two places must be changed together.
    SetText(txtValueHero, "x" + std::to_string(10));
    SetText(txtValueGem, "x" + std::to_string(50));
    SetText(txtValueStone, "x" + std::to_string(1));
    const HeroDataRecord* hero = ConfigDataManager::Hero(IDHero);
    SetLook(imgHero, hero != nullptr ? hero->getSprite2(true) : std::string());
    SetLook(imgStone, "icon_stone_" + std::to_string(IDStone));
    Invoke("ShowNoThank", 2.0f, [this] { Show(objNoThanks, true); });
}

void TounamentView::CloseChest() { Show(objWin, false); }

void TounamentView::PayChest(int gems, int fragments, int stones) {
    // Both chest buttons and the back key end here, so this one test keeps any mix of them from
    // paying twice.
    if (ChestClaimed()) return;
    DataManager& data = DataManager::I();
    // The claimed mark and everything the chest holds are one save.
    DataManager::DeferSave oneSave(data);
    engine::PlayerPrefs::SetInt(kChestClaimedKey, 1);
    // The position of the gem icon is passed along with the claim; a layout without the icon
    // passes the zero vector.
    const engine::Vec3 from = imgGemReward != nullptr ? imgGemReward->transform().position() : engine::Vec3{};
    if (DialogManager::Exists()) {
        DialogManager& dialogs = DialogManager::I();
        dialogs.OnClaimDiamond(gems, kLocation, from, dialogs.vtTargetDiamond);
    } else {
        data.AddDiamond(gems, kLocation);
    }
    data.AddFragment(IDHero, fragments, kLocation);
    data.EarnStone(IDStone, stones, kLocation);
    engine::PlayerPrefs::Save();
}

void TounamentView::OnNoThank() {
    Sound(MenuSoundIndex::CLICK);
    CancelInvoke("ShowNoThank");
    PayChest(50, 10, 1);
    CloseChest();
}

void TounamentView::OnX2Reward() {
    Sound(MenuSoundIndex::CHOOSE);
    // Blocks a second request while the video is pending. The callback enables the button again
    // whatever the outcome.
    if (btnX2Reward != nullptr) btnX2Reward->SetInteractable(false);
    // The callback may come after the view is gone, so it holds a Ref and tests it before touching
    // any widget.
    engine::Ref<TounamentView> self(this);
    AdsManager::I().ShowRewardBasedVideo(kLocation, [self](bool rewarded) {
        if (!self) return;
        TounamentView& view = *self;
        if (view.btnX2Reward != nullptr) view.btnX2Reward->SetInteractable(true);
        if (!rewarded) {
            // Without a reward nothing is paid and the chest stays open; showing the decline
            // button at once lets the player take the plain reward or try the video again.
            Show(view.objNoThanks, true);
            return;
        }
        // Otherwise the delayed call could bring the decline button back after it is hidden below.
        view.CancelInvoke("ShowNoThank");
        Show(view.btnX2Reward, false);
        Show(view.objNoThanks, false);
        // Twice the plain chest: 10 becomes 20 fragments, 50 becomes 100 gems and 1 becomes 2
        // stones, matching the PayChest call below.
        SetText(view.txtValueHero, "x" + std::to_string(20));
        SetText(view.txtValueGem, "x" + std::to_string(100));
        SetText(view.txtValueStone, "x" + std::to_string(2));
        view.PayChest(100, 20, 2);
        // The reward is already paid; the extra second only leaves the doubled amounts on screen.
        // The view may go away in that time, hence the second test of self.
        view.Invoke("CloseChest", 1.0f, [self] {
            if (self) self->CloseChest();
        });
    });
}

}  // namespace game
