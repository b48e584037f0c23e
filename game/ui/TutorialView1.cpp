/*
 * Runs the guided overlay as a chain of timed steps. OnShow starts the Step routine when the key
 * is 1; Step waits, brings up the dimming, lifts the control at idTutorial and moves the index on.
 * From then on NextTutorial, reached through OnNextTutorial, starts the routine again, and the run
 * past the last control ends in OnTutorialComplete. Lift and Lower move controls between their
 * screen and tfParent, relying on homes saved beforehand, with lifted_ telling which of the two
 * places a control is in. OnDisable undoes whatever is still lifted or held, so it also covers a
 * screen closed half-way.
 */
#include "game/ui/TutorialView1.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/LayoutTypes.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

constexpr int kScheduled = 1;
constexpr int kDone = 2;

}  // namespace

void TutorialView1::Awake() {
    if (imgRoot == nullptr) imgRoot = gameObject().GetComponent<engine::Image>();
    Remember();
}

void TutorialView1::OnEnable() {
    // Subscribed on every enable, not once: an overlay shown again while its key
    // is still 1 (left during its first delay) must still hear its screen.
    OnNextTutorial.Subscribe(this, [this] { NextTutorial(); });
}

// idTutorial is not reset here, so an overlay hidden during its first delay, its key still 1,
// starts again at the same step on the next OnShow.
void TutorialView1::OnDisable() {
    OnNextTutorial.Unsubscribe(this);
    isTutorialRunning = false;
    for (engine::LayoutGroup* layout : layouts)
        if (layout != nullptr) layout->SetEnabled(true);
    // A control left above the dimming would vanish with the overlay.
    LowerAll();
}

// Sizes the bookkeeping to the lists and saves homes. A lifted control is skipped, because its
// present parent is the overlay layer and saving that would lose its real place. A hand is saved
// only once, since later it may be riding on a control.
void TutorialView1::Remember() {
    controlHomes_.resize(tfShowTuts.size());
    handHomes_.resize(tfhands.size());
    lifted_.resize(tfShowTuts.size(), false);
    for (std::size_t i = 0; i < tfShowTuts.size(); ++i)
        if (tfShowTuts[i] != nullptr && !lifted_[i]) controlHomes_[i] = HomeOf(*tfShowTuts[i]);
    for (std::size_t i = 0; i < tfhands.size(); ++i)
        if (tfhands[i] != nullptr && !handHomes_[i].known) handHomes_[i] = HomeOf(*tfhands[i]);
}

TutorialView1::Home TutorialView1::HomeOf(engine::RectTransform& rect) {
    Home home;
    engine::GameObject& object = rect.gameObject();
    home.parent = object.parent();
    home.sibling = object.GetSiblingIndex();
    home.anchorMin = rect.anchorMin;
    home.anchorMax = rect.anchorMax;
    home.pivot = rect.pivot;
    home.sizeDelta = rect.sizeDelta;
    home.anchoredPosition = rect.anchoredPosition();
    home.localScale = object.transform().localScale;
    home.known = true;
    return home;
}

// The parent is set first because the sibling index counts within it. A home that was never
// recorded moves nothing.
void TutorialView1::PutBack(engine::RectTransform& rect, const Home& home) {
    if (!home.known) return;
    engine::GameObject& object = rect.gameObject();
    object.SetParent(home.parent, false);
    object.SetSiblingIndex(home.sibling);
    object.transform().localScale = home.localScale;
    rect.pivot = home.pivot;
    rect.SetLayout(home.anchorMin, home.anchorMax, home.sizeDelta, home.anchoredPosition);
}

void TutorialView1::OnShow() {
    // Once the key is 2, another OnShow hides the overlay even if a step is still on screen.
    if (engine::PlayerPrefs::GetInt(viewname, 0) != kScheduled) {
        gameObject().SetActive(false);
        return;
    }
    // Activation comes before the routine starts: OnEnable subscribes to OnNextTutorial, and
    // NextTutorial ignores reports while the overlay is inactive.
    gameObject().SetActive(true);
    Remember();
    if (step_.IsRunning()) StopCoroutine(step_);
    step_ = StartCoroutine(Step());
    isTutorialRunning = true;
}

void TutorialView1::NextTutorial() {
    if (!gameObject().activeInHierarchy()) return;
    if (step_.IsRunning()) {
        // The player did what the step was about to show before it came up: it
        // counts as done (else a quick player would meet the overlay on every visit).
        StopCoroutine(step_);
        engine::PlayerPrefs::SetInt(viewname, kDone);
        // Skips the pending step, so the routine below waits for the one after it. With two
        // controls and the closing run pending, idTutorial goes from 2 to 3, which is past the
        // list, and the overlay ends at once.
        ++idTutorial;
        if (idTutorial > static_cast<int>(tfShowTuts.size())) {
            OnTutorialComplete();
            return;
        }
    }
    step_ = StartCoroutine(Step());
}

// True also while a step is still in its delay, since isTutorialRunning is set as soon as OnShow
// starts the routine.
bool TutorialView1::Advance() {
    if (!isTutorialRunning) return false;
    OnNextTutorial.Raise();
    return true;
}

TutorialView1* TutorialView1::Find(const engine::GameObject& root, std::string_view path) {
    engine::GameObject* object = engine::FindRelative(root, path);
    return object != nullptr ? object->GetComponent<TutorialView1>() : nullptr;
}

void TutorialView1::OnShowTutIndex0(engine::RectTransform& tf0) {
    const auto& children = tf0.gameObject().children();
    if (children.empty()) return;
    auto* first = children.front()->GetComponent<engine::RectTransform>();
    if (first == nullptr) return;
    if (tfShowTuts.empty()) tfShowTuts.push_back(nullptr);
    // The old control goes home while its slot still points to it; once the slot is overwritten,
    // nothing could take it out of the overlay layer.
    if (!lifted_.empty() && lifted_[0]) Lower(0);
    tfShowTuts[0] = first;
    Remember();
    controlHomes_[0] = HomeOf(*first);
}

// With delays {0.5, 0} step 0 waits 0.5 s, step 1 is raised to 0.1 s, and the closing run, which
// has no entry, also gets 0.1 s.
float TutorialView1::GetTimeDelay() const {
    const auto at = static_cast<std::size_t>(std::max(idTutorial, 0));
    return at < timeDelay.size() ? std::max(kMinTimeDelay, timeDelay[at]) : kMinTimeDelay;
}

engine::Routine TutorialView1::Step() {
    const auto shown = static_cast<std::size_t>(std::max(idTutorial, 0));
    // The finished step is cleared before the wait, so its message does not linger through the
    // next delay.
    for (std::size_t i = 0; i < tfShowTuts.size(); ++i)
        if (i != shown) Lower(i);
    if (imgRoot != nullptr) imgRoot->SetEnabled(false);  // touches pass through while it waits
    co_await engine::WaitForSeconds{GetTimeDelay()};
    if (imgRoot != nullptr) imgRoot->SetEnabled(true);
    // Held still from here, not from OnShow: a screen shown for the first time
    // has had its first layout pass by now, so the lifted control keeps its place.
    for (engine::LayoutGroup* layout : layouts)
        if (layout != nullptr) layout->SetEnabled(false);
    engine::PlayerPrefs::SetInt(viewname, kDone);
    for (std::size_t i = 0; i < tfShowTuts.size(); ++i) {
        if (i == shown) {
            Lift(i);
        } else {
            Lower(i);
        }
    }
    ++idTutorial;
    // The index is one ahead of the control on screen. With two controls, the runs leave it at 1
    // and 2 with a control lifted; the third lifts nothing, leaves 3 and completes. An empty list
    // completes after its first delay.
    if (idTutorial > static_cast<int>(tfShowTuts.size())) OnTutorialComplete();
}

void TutorialView1::Lift(std::size_t step) {
    engine::RectTransform* control = tfShowTuts[step];
    if (control == nullptr || tfParent == nullptr) return;
    // A control already lifted keeps its saved home; saving again would record tfParent as the
    // place to return to.
    if (!lifted_[step]) {
        // Above the dimming, where it stood: a point-anchored rect of the same size.
        controlHomes_[step] = HomeOf(*control);
        // Pivot and size are read before the parent changes, while the old anchors still give the
        // rect its size.
        const engine::Vec3 pivot = control->CanvasMatrix().Apply(engine::Vec3{});
        const engine::Vec2 size = control->rect().size();
        control->gameObject().SetParent(&tfParent->gameObject(), true);
        const engine::Vec3 local = tfParent->CanvasMatrix().Inverse().Apply(pivot);
        const engine::Vec2 centre = tfParent->rect().center();
        // Both anchors sit at the layer's centre, so the size delta is the full size and the
        // position is an offset from that centre. A pivot at (120, -40) in a layer whose centre is
        // (0, 10) gives (120, -50).
        control->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, size, engine::Vec2{local.x, local.y} - centre);
        lifted_[step] = true;
    }
    if (step < objMessages.size() && objMessages[step] != nullptr) objMessages[step]->SetActive(true);
    if (isHandChild && step < tfhands.size() && tfhands[step] != nullptr) {
        engine::RectTransform& hand = *tfhands[step];
        hand.gameObject().SetParent(&control->gameObject(), false);
        hand.gameObject().SetAsLastSibling();
        engine::Vec2 at = handHomes_[step].anchoredPosition;
        // The hand is centred across the control and keeps its own height offset: a home position
        // of (35, 80) becomes (0, 80).
        at.x = 0;
        hand.SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, handHomes_[step].sizeDelta, at);
        hand.gameObject().SetActive(true);
    }
}

// Can be repeated for a step that is not lifted. lifted_ is indexed without a check of its own
// length, so code that lengthens tfShowTuts must call Remember before this runs.
void TutorialView1::Lower(std::size_t step) {
    if (isHandChild && step < tfhands.size() && tfhands[step] != nullptr) PutBack(*tfhands[step], handHomes_[step]);
    if (step < objMessages.size() && objMessages[step] != nullptr) objMessages[step]->SetActive(false);
    if (step < tfShowTuts.size() && tfShowTuts[step] != nullptr && lifted_[step]) {
        PutBack(*tfShowTuts[step], controlHomes_[step]);
        lifted_[step] = false;
    }
}

void TutorialView1::LowerAll() {
    for (std::size_t i = 0; i < tfShowTuts.size(); ++i) Lower(i);
}

bool TutorialView1::IsLifted(std::size_t step) const { return step < lifted_.size() && lifted_[step]; }

void TutorialView1::OnTutorialComplete() {
    engine::PlayerPrefs::SetInt(viewname, kDone);
    LowerAll();
    if (isHandChild) {
        // Lower puts a hand back but leaves it active, so the hands are switched off here.
        for (engine::RectTransform* hand : tfhands)
            if (hand != nullptr) hand->gameObject().SetActive(false);
    }
    // Comes last, as deactivation leads to OnDisable, which enables the layouts again and clears
    // isTutorialRunning.
    gameObject().SetActive(false);
}

}  // namespace game
