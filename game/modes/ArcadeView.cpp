/*
 * Runs the screen where a player picks a hero, a difficulty and a stage before an arcade or
 * survival fight. Awake binds the widgets and buttons, Setup builds the hero list, and WalkedIn
 * loads the starting choices and the labels that show them. The choices live in currentMap and in
 * the currentDifficult of the base view, and most of the work behind the buttons is handed to
 * OlderModeView.
 */
#include "game/modes/ArcadeView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/HeroDataRecord.h"
#include "game/ui/DialogManager.h"
#include "game/ui/GlobalGUI.h"
#include "game/ui/LoadUIView.h"
#include "game/ui/PopupIapParams.h"
#include "game/ui/ViewManager.h"

namespace game {
void ArcadeView::Awake() {
    OlderModeView::Awake();
    BindStand(player, "Body/Player");
    engine::Bind(*this, fighterListContent, "Body/Heroes/List");
    engine::Bind(*this, txtTitle, "Top/Title");
    engine::Bind(*this, btnShop, "Top/Balances/BtnShop");
    engine::Bind(*this, btnDifficult, "Bottom/BtnDifficult");
    engine::Bind(*this, txtDifficult, "Bottom/BtnDifficult/Label");
    engine::Bind(*this, txtReward, "Bottom/Reward/Value");
    engine::Bind(*this, btnStage, "Bottom/BtnStage");
    engine::Bind(*this, txtStage, "Bottom/BtnStage/Label");
    engine::Bind(*this, btnFight, "Bottom/BtnFight");
    if (btnDifficult != nullptr) btnDifficult->onClick.AddListener([this] { OnChangeDifficult(); });
    if (btnStage != nullptr) btnStage->onClick.AddListener([this] { OnChangeStage(); });
    if (btnFight != nullptr) btnFight->onClick.AddListener([this] { OnFight(); });
    if (btnShop != nullptr) btnShop->onClick.AddListener([this] { OnShowCoinPacks(); });
}

void ArcadeView::Setup(std::shared_ptr<ViewParams> params) {
    View::Setup(std::move(params));
    // Every cell reports its hero index to OnCell, which decides between choosing the hero and
    // offering the hero screen.
    BuildHeroList([this](int hero) { OnCell(hero); });
    if (objDifficulties != nullptr) objDifficulties->SetActive(false);
    RefreshBalances();
    ShowHeroCells();
    SortUnlockedFirst();
}

void ArcadeView::OnCell(int index) {
    Sound(MenuSoundIndex::CHOOSE);
    const HeroDataRecord* hero = ConfigDataManager::Hero(index);
    if (hero == nullptr) return;
    if (hero->getUnlocked()) {
        OnChooseFighter(index);
        return;
    }
    // A locked hero never becomes the chosen fighter; the earlier choice stands while the offer is
    // shown.
    OfferHeroScreen(kLocked, kShopOption);
}

void ArcadeView::WalkedIn() {
    OlderModeView::WalkedIn();
    if (AudioManager::Exists()) AudioManager::I().PlayMusic(MusicIndex::MENU);
    GameManager& game = GameManager::I();
    // The shared map and this view's copy are reset together, so each entry starts at the first
    // stage. The difficulty and the last chosen hero carry over instead.
    game.map = 0;
    currentMap = 0;
    currentDifficult = game.gameDifficult;
    OnChooseFighter(LastHeroChoose());
    if (GlobalGUI::Exists()) GlobalGUI::I().loadUIView().EndLoadView(nullptr);
    if (txtDifficult != nullptr) txtDifficult->text = DifficultName(currentDifficult);
    if (txtStage != nullptr) txtStage->text = StageName(currentMap);
    // Comes after the difficulty and the map have been set above, so the reward is not shown ahead
    // of the choices.
    ShowReward();
    // Any mode other than survival gets the arcade title.
    if (txtTitle != nullptr) txtTitle->text = game.gameMode == GameMode::SURVIVAL ? "SURVIVAL MODE" : "ARCADE MODE";
}


void ArcadeView::OnChangeDifficult() { OpenMarkedDifficulties(); }

// Receives the pick from the list that OnChangeDifficult opens; the button itself changes no
// difficulty.
void ArcadeView::OnSelectDifficult(int dif) { ChooseDifficult(dif); }

void ArcadeView::OnChangeStage() {
    ChangeStage(currentMap, txtStage);
}

void ArcadeView::OnFight() {
    Sound(MenuSoundIndex::CLICK);
    LaunchFight("arcade", true);
}

void ArcadeView::OnShowCoinPacks() {
    Sound(MenuSoundIndex::CLICK);
    DialogManager::I().Show(DialogIndex::PopupIAP, std::make_shared<PopupIapParams>(PopupIapParams::TypePopup::COINS));
}

void ArcadeView::OnBack() {
    // Back closes an open difficulty list first and stays on the screen, without the back sound.
    // Only a further Back leaves for the menu.
    if (DifficultiesOpen()) {
        objDifficulties->SetActive(false);
        return;
    }
    Sound(MenuSoundIndex::BACK);
    SwitchBehindCurtain(ViewIndex::MenuView);
}

}  // namespace game
