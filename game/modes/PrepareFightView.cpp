/*
 * Stages the introduction before a fight: both fighters slide in from opposite sides, a boss level
 * adds a banner, and the battle then starts by itself. Setup dresses the figures and puts them at
 * their starting places before the view walks in. WalkedIn starts the Intro coroutine, which times
 * the slides and ends in EnterBattle. The view is reusable, so Setup also undoes what the last
 * showing left behind.
 */
#include "game/modes/PrepareFightView.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/ScalePulse.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/LoadBattle.h"
#include "game/core/AudioManager.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalGUI.h"
#include "game/core/ThisPlatform.h"
#include "game/fighters/AnimationIndex.h"
#include "game/fighters/BaseCharacter.h"
#include "game/modes/SelectMapView.h"
#include "game/ui/FxHero.h"
#include "game/ui/UI2DManager.h"
#include "game/ui/ViewManager.h"

namespace game {
namespace {

// Dresses a figure in a skeleton and skin and sets it idling; the fighters'
// own idle when the skeleton has no intro idle.
void Dress(engine::SkeletonGraphic* figure, const std::string& skeleton, const std::string& skin) {
    // With no figure or no skeleton name nothing is touched, so the figure keeps its former look.
    if (figure == nullptr || skeleton.empty()) return;
    figure->Load(std::string(BaseCharacter::kSkeletonFolder) + skeleton);
    (void)figure->SetSkin(skin);
    figure->SetToSetupPose();
    // The data pointer is tested first because data() is only usable once a skeleton has loaded;
    // otherwise the fighters' idle is chosen.
    const bool hasIntroIdle = figure->skeleton().dataPtr() != nullptr &&
                              figure->skeleton().data().FindAnimation(PrepareFightView::kIdle) != nullptr;
    (void)figure->state().SetAnimation(0, hasIntroIdle ? PrepareFightView::kIdle : AnimationIndex::IDLE, true);
}

}  // namespace

void PrepareFightView::Awake() {
    engine::Bind(*this, heroUI, "Hero/Figure");
    engine::Bind(*this, p2Image, "Opponent/Figure");
    for (auto [fx, path] : {std::pair{&fxP1, "Hero/Aura"}, std::pair{&fxP2, "Opponent/Aura"}}) {
        engine::Image* ring = nullptr;
        // The aura component goes on only when its image was found, so a template without one
        // leaves the pointer unset and Setup skips it.
        if (engine::Bind(*this, ring, path)) *fx = &FxHero::OnImage(*ring);
    }
    engine::Bind(*this, bossArt, "Boss");
    // The sign tagged "VS", when the template has one.
    for (engine::GameObject* child : gameObject().children())
        if (child->tag() == "VS") objVS = child;
    engine::Bind(*this, tfP1, "P1");
    engine::Bind(*this, tfP2, "P2");
    engine::Bind(*this, txtP1Name, "P1/Name");
    engine::Bind(*this, txtP2Name, "P2/Name");
}

// Gives the rect of the figure's parent, which is what slides, so the figure's own placement
// inside it is untouched. Null when the figure, its parent or the parent's rect is absent, and
// callers then skip the move.
engine::RectTransform* PrepareFightView::Rect(engine::SkeletonGraphic* figure) const {
    if (figure == nullptr) return nullptr;
    engine::GameObject* holder = figure->gameObject().parent();
    return holder != nullptr ? holder->GetComponent<engine::RectTransform>() : nullptr;
}

void PrepareFightView::Setup(std::shared_ptr<ViewParams> params) {
    View::Setup(std::move(params));
    // Reopens the latch that EnterBattle closes; without this a second showing would never start
    // its battle.
    entering_ = false;
    GameManager& game = GameManager::I();
    isBoss = game.isLevelBoss(SelectMapView::LevelSelected());
    if (const HeroDataRecord* hero = ConfigDataManager::Hero(game.player())) {
        const std::string skin = hero->getSkin();
        // The skeleton name is the part of the skin name before the first underscore: "abc_2"
        // loads "abc". With no underscore, find gives npos and substr keeps the whole name. The
        // opponent below uses one name for both.
        Dress(heroUI, skin.substr(0, skin.find('_')), skin);
        if (txtP1Name != nullptr) txtP1Name->text = hero->name;
        if (fxP1 != nullptr) fxP1->OnShow(hero->getRank());
    }
    if (const ConfigFighterRecord* npc = ConfigDataManager::Fighter(game.npc)) {
        Dress(p2Image, npc->skin_name, npc->skin_name);
        if (fxP2 != nullptr) fxP2->OnShow(npc->rank);
        if (txtP2Name != nullptr) txtP2Name->text = npc->name_show;
    }
    const bool tablet = ThisPlatform::IsTablet();
    const float plate = tablet ? kTabletPlateX : kPlateX;
    if (tfP1 != nullptr) tfP1->SetAnchoredPosition({plate, tfP1->anchoredPosition().y});
    if (tfP2 != nullptr) tfP2->SetAnchoredPosition({-plate, tfP2->anchoredPosition().y});
    // The two sides mirror each other, so the opponent takes the negated offset. Running tweens
    // are killed first, or one left from an earlier showing would pull the figure away from its
    // start.
    for (auto [figure, x] : {std::pair{heroUI, kStartOffset}, std::pair{p2Image, -kStartOffset}}) {
        if (engine::RectTransform* rect = Rect(figure)) {
            world().Service<engine::TweenSystem>().KillTweensOf(rect);
            rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
        }
    }
    if (bossArt != nullptr) {
        // The pulse is stopped while the banner is hidden, so it cannot work against the entrance
        // scaling next time.
        if (auto* pulse = bossArt->GetComponent<engine::ScalePulse>()) pulse->SetEnabled(false);
        bossArt->SetActive(false);
    }
}

bool PrepareFightView::PreWalkIn() {
    UI2DManager::I().ShowUI(UI2DManager::UI2D::ARCADE);
    return true;
}

void PrepareFightView::WalkedIn() {
    View::WalkedIn();
    UI2DManager::I().PlayVS();
    // Worked out again here, since Intro reads it to decide on the banner, and the VS sign gives
    // way to that banner on a boss level.
    isBoss = GameManager::I().isLevelBoss(SelectMapView::LevelSelected());
    AudioManager::I().PlayMusic(MusicIndex::PREPARE);
    if (objVS != nullptr) objVS->SetActive(!isBoss);
    StartCoroutine(Intro());
}

// The slides are started but not awaited, so only the two waits set the pace. The hold counts from
// the start of the opponent's slide: with a delay of 0.5 and a hold of 2, the battle would be
// entered at 2.5 seconds, and a hold shorter than kMoveSeconds would cut that slide off.
engine::Routine PrepareFightView::Intro() {
    auto& tweens = world().Service<engine::TweenSystem>();
    if (engine::RectTransform* hero = Rect(heroUI))
        tweens.AnchorPosX(*hero, kPortraitX, kMoveSeconds).SetEase(engine::Ease::OutSine);
    co_await engine::WaitForSeconds{kOpponentDelay};
    if (isBoss) ShowBoss();
    if (engine::RectTransform* opponent = Rect(p2Image))
        tweens.AnchorPosX(*opponent, -kPortraitX, kMoveSeconds).SetEase(engine::Ease::OutSine);
    co_await engine::WaitForSeconds{kHoldSeconds};
    EnterBattle();
}

void PrepareFightView::ShowBoss() {
    if (bossArt == nullptr) return;
    bossArt->SetActive(true);
    // The entrance: the banner drops in large and settles, then breathes.
    auto& tweens = world().Service<engine::TweenSystem>();
    engine::Transform& t = bossArt->transform();
    // Starts at 2.2 times size and shrinks to 1 in 0.45 seconds; OutBack dips slightly below 1
    // before it settles.
    t.localScale = {2.2f, 2.2f, 1};
    // The banner may be gone when the tween completes, so the callback holds a weak reference and
    // checks it.
    engine::Ref<engine::GameObject> art(bossArt);
    tweens.Scale(t, 1.0f, 0.45f).SetEase(engine::Ease::OutBack).OnComplete([art] {
        if (engine::GameObject* o = art.get()) {
            auto* pulse = o->GetComponent<engine::ScalePulse>();
            // Added on the first boss entrance only; later ones find the component and just switch
            // it on again.
            if (pulse == nullptr) {
                pulse = &o->AddComponent<engine::ScalePulse>();
                pulse->amplitude = 0.06f;
                pulse->period = 1.2f;
            }
            pulse->SetEnabled(true);
        }
    });
}

void PrepareFightView::EnterBattle() {
    // A repeated call within one showing does nothing, so the battle load is requested once.
    if (entering_) return;
    entering_ = true;
    GlobalGUI::I().loadBattle().EnterBattle([] { ViewManager::I().SwitchToEmpty(nullptr); });
}

void PrepareFightView::WalkedOut() {
    View::WalkedOut();
    AudioManager::I().StopMusic();
    if (bossArt != nullptr) bossArt->SetActive(false);
}

}  // namespace game
