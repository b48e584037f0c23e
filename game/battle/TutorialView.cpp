/*
 * Shows one page object at a time and hides the others. The page buttons and the directional input
 * both go through OnNext and OnPre, which move currentStep freely past either end; ShowPage then
 * brings it back into range and refreshes the objects and the counter. Leaving goes through the
 * loading view, whose callback swaps this view for the menu.
 */
#include "game/battle/TutorialView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/ui/DialogFocus.h"
#include "game/ui/GlobalGUI.h"
#include "game/ui/LoadUIView.h"
#include "game/ui/MenuNavigation.h"
#include "game/ui/UI2DManager.h"
#include "game/ui/ViewManager.h"

namespace game {
void TutorialView::Awake() {
    engine::Bind(*this, txtPage, "Bottom/Page");
    engine::Button* button = nullptr;
    if (engine::Bind(*this, button, "Bottom/BtnNext")) button->onClick.AddListener([this] { OnNext(); });
    button = nullptr;
    if (engine::Bind(*this, button, "Bottom/BtnPre")) button->onClick.AddListener([this] { OnPre(); });
    button = nullptr;
    if (engine::Bind(*this, button, "Top/BtnBack")) button->onClick.AddListener([this] { OnBack(); });
}

void TutorialView::Setup(std::shared_ptr<ViewParams> params) {
    View::Setup(std::move(params));
    // currentStep is not reset here, so a view that is set up again shows the page it was left on.
    ShowPage();
}

bool TutorialView::PreWalkIn() {
    UI2DManager::I().ShowUI(UI2DManager::UI2D::ARCADE);
    return true;
}

void TutorialView::WalkedIn() {
    View::WalkedIn();
    GlobalGUI::I().loadUIView().EndLoadView(nullptr);
}

void TutorialView::WalkedOut() { View::WalkedOut(); }

void TutorialView::ShowPage() {
    const int pages = static_cast<int>(tutorialStep.size());
    // With no pages the modulo below would divide by zero.
    if (pages == 0) return;
    // The second modulo handles negatives, since % keeps the sign: with 5 pages, -1 gives -1 + 5 =
    // 4, and 5 gives 0.
    currentStep = ((currentStep % pages) + pages) % pages;
    for (int i = 0; i < pages; ++i)
        if (tutorialStep[static_cast<std::size_t>(i)] != nullptr) tutorialStep[static_cast<std::size_t>(i)]->SetActive(i == currentStep);
    if (txtPage != nullptr) txtPage->text = std::to_string(currentStep + 1) + "/" + std::to_string(pages);
}

void TutorialView::OnNext() {
    AudioManager::I().PlaySound(MenuSoundIndex::CHOOSE);
    ++currentStep;  // past the last page: the first
    ShowPage();
}

void TutorialView::OnPre() {
    AudioManager::I().PlaySound(MenuSoundIndex::CHOOSE);
    --currentStep;  // before the first page: the last
    ShowPage();
}

void TutorialView::OnBack() {
    AudioManager::I().PlaySound(MenuSoundIndex::BACK);
    GlobalGUI::I().loadUIView().StartoadView([] {
        ViewManager::I().BackEmptyWithView(ViewIndex::MenuView, nullptr,
                                           [] { GlobalGUI::I().loadUIView().EndLoadView(nullptr); });
    });
}

void TutorialView::Update() {
    View::Update();
    // Keys count only while this is the current view and the manager is idle, so input during a
    // view change turns no page.
    if (!ViewManager::Exists() || ViewManager::I().currentView() != this || !ViewManager::I().IsIdle()) return;
    if (DialogFocus::FocusRoot() != nullptr) return;  // a dialog on top takes the keys
    const MenuNavigation::Step step = navigation_.Read(world());
    if (step.x > 0 || step.submit) OnNext();
    if (step.x < 0) OnPre();
}

}  // namespace game
