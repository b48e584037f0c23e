/*
 * Hosts the map of the selected chapter and moves a keyboard or pad focus over its levels. Setup
 * replaces the old map with a new one, has its SelectLevelGroup initialise itself and copies the
 * opponents' ids into a list shared through the current World. WalkedIn adds the music, the title
 * and a possible pack offer once the view has arrived. Update keeps the top buttons in step with
 * the tutorial and sends a submit to the focused node, whose own handling takes it from there.
 * OnDisable drops the map.
 */
#include "game/modes/SelectLevelView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/resources/Resources.h"
#include "engine/serial/Format.h"
#include "engine/text/UnicodeCase.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/CampaignProgress.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/Localize.h"
#include "game/core/ThisPlatform.h"
#include "game/modes/SelectLevelGroup.h"
#include "game/modes/SelectLevelNode.h"
#include "game/modes/SelectMapView.h"
#include "game/services/AdsManager.h"
#include "game/ui/DialogFocus.h"
#include "game/ui/DialogManager.h"
#include "game/ui/GlobalGUI.h"
#include "game/ui/LoadUIView.h"
#include "game/ui/ViewManager.h"

namespace game {

using engine::PlayerPrefs::GetInt;
using engine::PlayerPrefs::SetInt;

namespace {
struct EnemyList {
    std::vector<int> ids;
};
bool TutorialShowing() { return GetInt(SelectLevelGroup::kTutorialKey, 0) == SelectLevelGroup::kTutorialShowing; }
}  // namespace

// The list is a service of the current World, so it is shared by callers in that world and is not
// a member of the view.
std::vector<int>& SelectLevelView::ListEnemyId() { return engine::World::Current().Service<EnemyList>().ids; }

// Chapters count from 0 in code and from 1 in template names, so chapter 0 loads the map ending in
// 1.
std::string SelectLevelView::MapPath(int chapter) { return kMapPath + std::to_string(chapter + 1); }

void SelectLevelView::Awake() {
    engine::Bind(*this, mapHolder, "MapHolder");
    engine::Bind(*this, tfButtonBack, "Top/BtnBack");
    engine::Bind(*this, rectNameView, "Top/NameView");
    engine::Bind(*this, txtNameView, "Top/NameView/Label");
    engine::Bind(*this, txtStarCollect, "Top/Stars/Count");
    engine::Bind(*this, topui, "Top/TopUIMenu");
    engine::Bind(*this, objShop, "Top/BtnShop");
    engine::Bind(*this, tfMessageTutorial, "MessageTutorial");
    engine::Button* button = nullptr;
    if (engine::Bind(*this, button, "Top/BtnBack")) button->onClick.AddListener([this] { OnBack(); });
    button = nullptr;
    if (engine::Bind(*this, button, "Top/BtnShop")) button->onClick.AddListener([this] { OnShopHero(); });
}

// Both ways clear the handle straight away, so no later code reaches a map that is waiting to be
// destroyed. Calling it with no map does nothing.
void SelectLevelView::DestroyMap(bool now) {
    if (SelectLevelGroup* group = currenLevelGroup.get()) {
        if (now) {
            world().DestroyImmediate(group->gameObject());
        } else {
            world().Destroy(group->gameObject());
        }
    }
    currenLevelGroup.reset();
}

void SelectLevelView::Setup(std::shared_ptr<ViewParams> params) {
    View::Setup(std::move(params));
    // Removed at once and not at the end of the frame, so the old map is gone before the new one
    // is made under the same holder.
    DestroyMap(true);
    // A selection past the campaign (never made by the chapter view) shows the last chapter.
    const int chapter = std::clamp(SelectMapView::MapSelected(), 0, kChapterCount - 1);
    const std::string path = MapPath(chapter);
    engine::GameObject* made = engine::InstantiateTemplate(world(), path, mapHolder != nullptr ? mapHolder : &gameObject());
    SelectLevelGroup* group = made != nullptr ? made->GetComponent<SelectLevelGroup>() : nullptr;
    // Emptied before the map is checked, so a failed load leaves no opponents of the previous
    // chapter behind.
    ListEnemyId().clear();
    if (group == nullptr) {
        engine::LogError("[SelectLevelView] no chapter map at " + path);
        if (made != nullptr) world().DestroyImmediate(*made);
    } else {
        currenLevelGroup = group;
        group->Init();
        // levelNodes is sorted by levelId, so the ids are listed in level order.
        for (const SelectLevelNode* node : group->levelNodes) ListEnemyId().push_back(node->charId);
    }
    // Focus starts on the marked level; -1 stands for no map.
    focusLevel_ = group != nullptr ? group->markerLevel : -1;

    if (tfButtonBack != nullptr) {
        engine::Vec2 at = tfButtonBack->anchoredPosition();
        at.x = ThisPlatform::IsIphoneX() ? 100.0f : 54.0f;
        tfButtonBack->SetAnchoredPosition(at);
    }
    if (txtStarCollect != nullptr)
        txtStarCollect->text = std::to_string(DataManager::I().StarReward()) + "/" + std::to_string(kLevelsPerChapter);
}

void SelectLevelView::WalkedIn() {
    View::WalkedIn();
    if (AdsManager::Exists()) AdsManager::I().RequestInterstitial();
    AudioManager::I().PlayMusic(MusicIndex::WORLDMAP);
    GlobalGUI::I().loadUIView().EndLoadView(nullptr);
    const int chapter = SelectMapView::MapSelected();
    if (txtNameView != nullptr) {
        txtNameView->text = engine::ToUpper(engine::Format(game::Localize("Other.Chapter"), chapter + 1)) + " - " +
                            engine::ToUpper(game::Localize(GameManager::I().dif() == 1 ? "Other.Hard" : "Other.Easy"));
    }
    // Taking the offer also marks the visit, so this call belongs to a real arrival and should not
    // be used just to look.
    const int offer = TakeChapterPackOffer(SelectMapView::LevelSelected(), chapter);
    if (offer >= 0) {
        auto params = std::make_shared<PopupPackChap1Params>();
        params->chapter = offer;
        DialogManager::I().Show(DialogIndex::PopupPackChap1, params);
    }
}

// Returns the chapter whose pack to offer, or -1. Level 0 of chapter 3 gives 3 if that pack is not
// bought; in chapter 0 the offer waits for a level above 4, so level 4 gives -1 and level 5 gives
// 0.
int SelectLevelView::TakeChapterPackOffer(int level, int chapter) {
    const std::string visit = kVisitKeyPrefix + std::to_string(level) + "." + std::to_string(chapter);
    if (GetInt(visit, 0) == 1) return -1;
    int offer = -1;
    const auto bought = [](int c) { return GetInt(kPackBoughtPrefix + std::to_string(c), 0) != 0; };
    if (level == 0 && chapter >= 1 && chapter <= 9 && !bought(chapter)) {
        offer = chapter;
    } else if (level > 4 && chapter == 0 && !bought(0)) {
        offer = 0;
    }
    // The pair of level and chapter is marked even when nothing was offered, so it is judged once
    // and later visits return early.
    SetInt(visit, 1);
    return offer;
}

void SelectLevelView::WalkedOut() {
    View::WalkedOut();
    AudioManager::I().StopMusic();
}

void SelectLevelView::OnDisable() {
    View::OnDisable();
    DestroyMap(false);  // at the end of the frame: this may run while the whole tree is going
}

void SelectLevelView::OnBack() {
    // Leaving is refused while the tutorial is showing, which holds the player on the map until a
    // level is chosen.
    if (TutorialShowing()) return;
    AudioManager::I().PlaySound(MenuSoundIndex::BACK);
    ViewManager::I().SwitchViewBehindCurtain(ViewIndex::SelectMapView);
}

// Asks for the shop view's template or its layout file under the path built from the view root.
// Either one is enough; with neither, the button stays hidden and OnShopHero does nothing.
bool SelectLevelView::HeroScreenAvailable() {
    const auto& resources = engine::World::Current().Service<engine::Resources>();
    const std::string path = std::string(ViewManager::kViewRoot) + "/" + ViewTemplateName(ViewIndex::ShopView);
    return resources.HasTemplate(path) || resources.LayoutFile(path).has_value();
}

void SelectLevelView::OnShopHero() {
    if (TutorialShowing() || !HeroScreenAvailable()) return;
    AudioManager::I().PlayMusic(MusicIndex::MENU);
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    ViewManager::I().SwitchViewBehindCurtain(ViewIndex::ShopView);
}

void SelectLevelView::Update() {
    View::Update();
    const bool scheduled = GetInt(SelectLevelGroup::kTutorialKey, 0) == SelectLevelGroup::kTutorialScheduled;
    // The menu should be active exactly when the tutorial is not scheduled, so equal values mean
    // it is in the wrong state. SetActive is called on a change and not on each frame.
    if (topui != nullptr && topui->activeSelf() == scheduled) topui->SetActive(!scheduled);
    // The hero screen's button shows once that screen exists.
    const bool shop = !scheduled && HeroScreenAvailable();
    if (objShop != nullptr && objShop->activeSelf() != shop) objShop->SetActive(shop);

    // Input is read while this view is the current one and no switch is under way, so a press
    // cannot act on a map that is coming or going.
    if (!ViewManager::Exists() || ViewManager::I().currentView() != this || !ViewManager::I().IsIdle()) return;
    const MenuNavigation::Step step = navigation_.Read(world());
    SelectLevelGroup* group = currenLevelGroup.get();
    if (group == nullptr || DialogFocus::FocusRoot() != nullptr) return;
    // Sideways input wins over vertical; both walk the same line of levels.
    const int move = step.x != 0 ? step.x : step.y;
    if (move != 0) {
        // To the next unlocked level that way.
        for (int at = focusLevel_ + move; at >= 0 && at < kLevelsPerChapter; at += move) {
            SelectLevelNode* node = group->Node(at);
            if (node != nullptr && node->unlocked()) {
                // The highlight moves with the focus: from level 3 with level 4 locked and 5
                // unlocked, a step of 1 lands on 5. If the search runs off the end, focus and
                // highlight stay where they are.
                if (SelectLevelNode* old = group->Node(focusLevel_); old != nullptr && old->button != nullptr)
                    old->button->SetHighlighted(false);
                focusLevel_ = at;
                if (node->button != nullptr) node->button->SetHighlighted(true);
                break;
            }
        }
    }
    // Handled after the move, so a submit in the same frame goes to the new focus. It takes the
    // same way as a click, so a locked level under the marker just shakes.
    if (step.submit) {
        if (SelectLevelNode* node = group->Node(focusLevel_)) node->OnChosen();
    }
}

}  // namespace game
