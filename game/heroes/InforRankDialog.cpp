/*
 * Shows a hero's forms on a strip that slides sideways to bring one form into view. Awake binds
 * the panels and spaces them out, Setup fills them for one hero and picks the starting form, and
 * WalkIn slides there. From then on the arrows go through OnGoTo, which owns the form in view, the
 * arrows' visibility and the animations. The panel list and the list of strip stops run in
 * parallel, and the number of forms shown never exceeds either.
 */
#include "game/heroes/InforRankDialog.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/text/UnicodeCase.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/GameManager.h"
#include "game/core/HeroDataRecord.h"
#include "game/heroes/HeroUIManager.h"
#include "game/ui/DialogManager.h"

namespace game {

void InforRankDialog::Awake() {
    BaseDialog::Awake();
    defaultFocus = "BtnNext";
    engine::Bind(*this, rectTf, "Content/Viewport/Strip");
    engine::Bind(*this, btnNext, "Content/BtnNext");
    engine::Bind(*this, btnPrev, "Content/BtnPrev");
    engine::Bind(*this, btnBack, "Content/BtnBack");
    engine::Bind(*this, txtName, "Content/TxtName");
    // Panels that are already in the list are kept; otherwise a second set would be appended
    // behind them.
    if (heroes.empty()) {
        for (int i = 0; i < kPanelCount; ++i) {
            const std::string panel = "Content/Viewport/Strip/Form" + std::to_string(i) + "/";
            HeroData data;
            engine::Bind(*this, data.heroUI, panel + "Hero");
            engine::Bind(*this, data.imgLock, panel + "Lock");
            engine::Bind(*this, data.objRank, panel + "Rank");
            engine::Bind(*this, data.imgrank, panel + "Rank/ImgRank");
            engine::Bind(*this, data.objMe, panel + "Me");
            heroes.push_back(data);
        }
    }
    // The template stacks the panels; each stands where its stop of the strip brings it into view.
    for (std::size_t i = 0; i < heroes.size() && i < pos.size(); ++i) {
        // The panel's root is reached as the parent of its hero display. The third panel goes to x
        // = 0 - (-840) = 840, so a strip moved to -840 puts it at 0. Its y is left alone.
        engine::GameObject* root = heroes[i].heroUI != nullptr ? heroes[i].heroUI->gameObject().parent() : nullptr;
        if (auto* rect = root != nullptr ? root->GetComponent<engine::RectTransform>() : nullptr)
            rect->SetAnchoredPosition({pos[0] - pos[i], rect->anchoredPosition().y});
    }
    Bind();
}

// Runs from both Awake and Setup, so the listeners are cleared before one is added. Without that,
// a click after Setup would move two forms. Clearing also drops listeners that other code put on
// these buttons.
void InforRankDialog::Bind() {
    if (btnNext != nullptr) {
        btnNext->onClick.RemoveAllListeners();
        btnNext->onClick.AddListener([this] { OnNext(); });
    }
    if (btnPrev != nullptr) {
        btnPrev->onClick.RemoveAllListeners();
        btnPrev->onClick.AddListener([this] { OnPrev(); });
    }
    if (btnBack != nullptr) {
        btnBack->onClick.RemoveAllListeners();
        btnBack->onClick.AddListener([this] { OnBack(); });
    }
}

void InforRankDialog::Setup(std::shared_ptr<DialogParams> params) {
    BaseDialog::Setup(params);
    Bind();
    if (btnBack != nullptr) {
        if (auto* backRect = btnBack->gameObject().GetComponent<engine::RectTransform>())
            backRect->SetAnchoredPosition({-120, backRect->anchoredPosition().y});
    }
    // With parameters of another type, or none, the dialog stays on the hero it had before.
    if (auto p = std::dynamic_pointer_cast<InforRankParams>(params)) idHero = p->ID;
    const HeroDataRecord* hero = ConfigDataManager::Hero(idHero);
    if (hero == nullptr) {
        // A count of zero makes OnGoTo hide both arrows and leave before it touches the strip, so
        // WalkIn can still follow this early return.
        totalRank = 0;
        for (HeroData& panel : heroes)
            if (panel.heroUI != nullptr) panel.heroUI->gameObject().parent()->SetActive(false);
        return;
    }
    if (txtName != nullptr) txtName->text = engine::ToUpper(hero->name);
    // Every form the design data gives, as far as the template has panels.
    totalRank = std::min(hero->FormCount(), static_cast<int>(std::min(heroes.size(), pos.size())));
    const bool unlocked = hero->getUnlocked();
    const int form = hero->getRank_Upped();
    // A locked hero is shown from its first form.
    index_start = unlocked ? form : 0;
    // Goes through all panels, not just the ones in use, because the previous hero may have had
    // more forms and its extra panels must be switched off.
    for (int i = 0; i < static_cast<int>(heroes.size()); ++i) {
        HeroData& panel = heroes[static_cast<std::size_t>(i)];
        engine::GameObject* root = panel.heroUI != nullptr ? panel.heroUI->gameObject().parent() : nullptr;
        if (root != nullptr) root->SetActive(i < totalRank);
        if (i >= totalRank) continue;
        // The list of ranks can be shorter than the number of forms; a form beyond its end takes
        // the hero's maximum rank.
        const ERank rank = i < static_cast<int>(hero->ranks.size()) ? hero->ranks[static_cast<std::size_t>(i)] : hero->getMaxRank();
        if (panel.heroUI != nullptr) panel.heroUI->OnShowRank(idHero, static_cast<int>(rank), i);
        if (panel.imgrank != nullptr)
            if (auto* image = panel.imgrank->gameObject().GetComponent<engine::Image>()) image->look = GameManager::spriteRanks(rank);
        // For an unlocked hero at form 2, panels 3 and up carry the lock and panel 2 the "me"
        // mark. A locked hero has the lock on every shown panel and the mark on none.
        if (panel.imgLock != nullptr) panel.imgLock->gameObject().SetActive(!unlocked || i > form);
        if (panel.objMe != nullptr) panel.objMe->SetActive(unlocked && i == form);
    }
}

// Setup has only chosen the form; this call moves the strip and sets the arrows and sizes to match
// it.
void InforRankDialog::WalkIn() {
    BaseDialog::WalkIn();
    OnGoTo(index_start);
}

void InforRankDialog::OnGoTo(int index) {
    if (totalRank <= 0) {
        if (btnPrev != nullptr) btnPrev->gameObject().SetActive(false);
        if (btnNext != nullptr) btnNext->gameObject().SetActive(false);
        return;
    }
    // The clamp needs an upper bound of at least 0, which the early return above guarantees. It
    // also lets callers pass an index one step outside the range.
    index_start = std::clamp(index, 0, totalRank - 1);
    if (btnPrev != nullptr) btnPrev->gameObject().SetActive(index_start > 0);
    if (btnNext != nullptr) btnNext->gameObject().SetActive(index_start < totalRank - 1);
    auto& tweens = world().Service<engine::TweenSystem>();
    if (rectTf != nullptr) {
        // Ends a slide still under way, so that quick clicks do not leave two tweens pulling the
        // strip to different stops. SetTarget below ties the new slide to the same object that
        // this call looks for.
        tweens.KillTweensOf(rectTf);
        engine::RectTransform* strip = rectTf;
        tweens.AnchorPosX(*strip, pos[static_cast<std::size_t>(index_start)], kSlideSeconds)
            .SetTarget(*strip)
            .OnUpdate([strip] {
                // Whole pixels, so the panels do not shimmer as they slide.
                const engine::Vec2 at = strip->anchoredPosition();
                strip->SetAnchoredPosition({std::round(at.x), std::round(at.y)});
            });
    }
    // Every shown panel is animated, not just the old and new ones, so the sizes come out right
    // after a jump of several forms as well as after a single step.
    for (int i = 0; i < totalRank; ++i) {
        const HeroData& panel = heroes[static_cast<std::size_t>(i)];
        const bool inView = i == index_start;
        if (panel.heroUI != nullptr) tweens.Scale(panel.heroUI->transform(), inView ? 1.2f : 0.9f, kSlideSeconds);
        if (panel.objRank != nullptr) tweens.Scale(panel.objRank->transform(), inView ? 1.1f : 0.9f, kSlideSeconds);
        if (panel.imgrank != nullptr) tweens.AnchorPosY(*panel.imgrank, inView ? 20.0f : 0.0f, kSlideSeconds);
    }
}

// On the last of 5 forms this asks for index 5, which OnGoTo brings back to 4. OnPrev relies on
// the same clamp at 0.
void InforRankDialog::OnNext() {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    OnGoTo(index_start + 1);
}

void InforRankDialog::OnPrev() {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    OnGoTo(index_start - 1);
}

void InforRankDialog::OnBack() {
    AudioManager::I().PlaySound(MenuSoundIndex::BACK);
    DialogManager::I().HideAndRun(this, nullptr);
}

}  // namespace game
