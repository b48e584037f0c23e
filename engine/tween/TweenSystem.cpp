/*
 * Creates the world's tweens, keeps them in tweens_ and advances them once a frame. The shortcuts
 * wrap the reading and writing of one property in lambdas, send them through To and Add, and tie
 * the result to the object they change. Killing just sets flags on the cores; their entries leave
 * the list in the sweep that ends Advance. That way callbacks can add or kill tweens while the
 * list is being walked.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/ValueTween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

TweenSystem::TweenSystem(World& world) : world_(world) {
    hook_ = world_.AddFrameHook(FramePhase::Animate,
                                [this] { Advance(world_.deltaTime(), world_.unscaledDeltaTime()); });
}

// The hook captures `this`, so it must not outlive the system.
TweenSystem::~TweenSystem() { world_.RemoveFrameHook(hook_); }

// The list and the returned handle share one core, so options chained on the handle reach the
// tween that is advanced. A negative duration becomes 0, which finishes on the first Render.
Tween TweenSystem::Add(std::shared_ptr<TweenCore> core, float duration) {
    core->duration = duration > 0 ? duration : 0;
    tweens_.push_back(core);
    return Tween(std::move(core));
}

// Nothing is read here; the getter first runs in Capture. Whatever the two functions refer to has
// to live as long as the tween, unless SetTarget links it to its owner.
Tween TweenSystem::To(std::function<float()> g, std::function<void(float)> s, float end, float duration) {
    return Add(std::make_shared<ValueTween<float>>(std::move(g), std::move(s), end), duration);
}
Tween TweenSystem::To(std::function<Vec2()> g, std::function<void(Vec2)> s, Vec2 end, float duration) {
    return Add(std::make_shared<ValueTween<Vec2>>(std::move(g), std::move(s), end), duration);
}
Tween TweenSystem::To(std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 end, float duration) {
    return Add(std::make_shared<ValueTween<Vec3>>(std::move(g), std::move(s), end), duration);
}
Tween TweenSystem::To(std::function<Color()> g, std::function<void(Color)> s, Color end, float duration) {
    return Add(std::make_shared<ValueTween<Color>>(std::move(g), std::move(s), end), duration);
}

namespace {
// Links a tween of a transform to its object, keyed by the transform.
Tween& LinkTransform(Tween& t, Transform& tr) {
    // The order matters: the first call links the object's life but also makes the object the key,
    // and the second replaces that key with the transform. The cast selects the overload that
    // leaves the link alone.
    t.SetTarget(tr.gameObject());
    return t.SetTarget(static_cast<const void*>(&tr));
}
}  // namespace

// Goes through the world position accessors, whereas LocalMove writes the local field directly.
Tween TweenSystem::Move(Transform& tr, Vec3 end, float duration) {
    Tween t = To([&tr] { return tr.position(); }, [&tr](Vec3 v) { tr.SetPosition(v); }, end, duration);
    return LinkTransform(t, tr);
}

Tween TweenSystem::LocalMove(Transform& tr, Vec3 end, float duration) {
    Tween t = To([&tr] { return tr.localPosition; }, [&tr](Vec3 v) { tr.localPosition = v; }, end, duration);
    return LinkTransform(t, tr);
}

Tween TweenSystem::AnchorPos(RectTransform& rt, Vec2 end, float duration) {
    return To([&rt] { return rt.anchoredPosition(); }, [&rt](Vec2 v) { rt.SetAnchoredPosition(v); }, end, duration)
        .SetTarget(rt);
}

// The setter reads y afresh at each step, so an AnchorPosY tween can run on the same rect without
// either undoing the other.
Tween TweenSystem::AnchorPosX(RectTransform& rt, float end, float duration) {
    return To([&rt] { return rt.anchoredPosition().x; },
              [&rt](float x) { rt.SetAnchoredPosition({x, rt.anchoredPosition().y}); }, end, duration)
        .SetTarget(rt);
}

Tween TweenSystem::AnchorPosY(RectTransform& rt, float end, float duration) {
    return To([&rt] { return rt.anchoredPosition().y; },
              [&rt](float y) { rt.SetAnchoredPosition({rt.anchoredPosition().x, y}); }, end, duration)
        .SetTarget(rt);
}

Tween TweenSystem::Scale(Transform& tr, Vec3 end, float duration) {
    Tween t = To([&tr] { return tr.localScale; }, [&tr](Vec3 v) { tr.localScale = v; }, end, duration);
    return LinkTransform(t, tr);
}

// One factor for all three axes: 1.5 becomes {1.5, 1.5, 1.5}.
Tween TweenSystem::Scale(Transform& tr, float end, float duration) { return Scale(tr, Vec3{end, end, end}, duration); }

// The angle is blended as a plain number: from 350 to 10 it turns back through 340 degrees rather
// than forward through 20.
Tween TweenSystem::LocalRotateZ(Transform& tr, float degrees, float duration) {
    Tween t = To([&tr] { return tr.localRotationZ; }, [&tr](float v) { tr.localRotationZ = v; }, degrees, duration);
    return LinkTransform(t, tr);
}

Tween TweenSystem::RotateZ(Transform& tr, float degrees, float duration) {
    Tween t = To([&tr] { return tr.rotationZ(); }, [&tr](float v) { tr.SetRotationZ(v); }, degrees, duration);
    return LinkTransform(t, tr);
}

// Touches alpha alone, so the other channels can be changed meanwhile.
Tween TweenSystem::Fade(Image& img, float alpha, float duration) {
    return To([&img] { return img.color.a; }, [&img](float a) { img.color.a = a; }, alpha, duration).SetTarget(img);
}

Tween TweenSystem::Fade(Text& text, float alpha, float duration) {
    return To([&text] { return text.color.a; }, [&text](float a) { text.color.a = a; }, alpha, duration)
        .SetTarget(text);
}

Tween TweenSystem::Fade(CanvasGroup& group, float alpha, float duration) {
    return To([&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, alpha, duration)
        .SetTarget(group);
}

// Writes all four channels, alpha included. If a Fade runs on the same image, the tween made later
// writes last in each frame and its alpha shows.
Tween TweenSystem::ColorTo(Image& img, Color end, float duration) {
    return To([&img] { return img.color; }, [&img](Color c) { img.color = c; }, end, duration).SetTarget(img);
}

Tween TweenSystem::ColorTo(Text& text, Color end, float duration) {
    return To([&text] { return text.color; }, [&text](Color c) { text.color = c; }, end, duration).SetTarget(text);
}

// Eases may overshoot, so the setter clamps: a fill from 0 to 1 at an eased share of 1.1 writes 1.
Tween TweenSystem::Fill(Image& img, float amount, float duration) {
    return To([&img] { return img.fillAmount; }, [&img](float f) { img.fillAmount = Mathf::Clamp01(f); }, amount,
              duration)
        .SetTarget(img);
}

// A bare TweenCore shows nothing and has no duration, so its first Render after the delay
// completes it and runs the callback. With 0 seconds that still waits for an Advance. It has no
// target key, so KillTweensOf finds it only if the caller sets one.
Tween TweenSystem::DelayedCall(float seconds, std::function<void()> callback, bool unscaledTime) {
    Tween t = Add(std::make_shared<TweenCore>(), 0);
    return t.SetDelay(seconds).OnComplete(std::move(callback)).SetUpdate(unscaledTime);
}

// The duration starts at 0 and grows as items are added. Fill the sequence before its first
// Advance, because an empty one without a delay completes there.
Sequence TweenSystem::NewSequence() {
    auto core = std::make_shared<SequenceCore>();
    tweens_.push_back(core);
    return Sequence(std::move(core));
}

// Tweens inside a sequence are passed over, since killing the sequence kills them too. The result
// counts the matches, even if a callback of one has already killed another.
int TweenSystem::KillWhere(const std::function<bool(const TweenCore&)>& match, bool complete) {
    // Collected first: completing one may run callbacks that change the list.
    std::vector<std::shared_ptr<TweenCore>> hit;
    for (const auto& t : tweens_)
        if (t->Alive() && !t->inSequence && match(*t)) hit.push_back(t);
    for (auto& t : hit) Tween(t).Kill(complete);
    return static_cast<int>(hit.size());
}

int TweenSystem::KillTweensOf(const void* target, bool complete) {
    // Null is the key of every tween without a target, so matching it would kill unrelated ones.
    if (target == nullptr) return 0;
    return KillWhere([target](const TweenCore& t) { return t.target == target; }, complete);
}

int TweenSystem::KillTweensOf(const GameObject& object, bool complete) {
    // Shortcuts key their tweens by transform or component, so the object's own address would not
    // find them.
    std::vector<const void*> keys{&object, &object.transform()};
    for (const auto& c : object.components()) keys.push_back(c.get());
    return KillWhere(
        [&keys](const TweenCore& t) { return std::find(keys.begin(), keys.end(), t.target) != keys.end(); },
        complete);
}

int TweenSystem::KillAll(bool complete) {
    return KillWhere([](const TweenCore&) { return true; }, complete);
}

// The target's life is checked too, as a tween whose object has just gone is not marked killed
// until it is next advanced.
bool TweenSystem::IsTweening(const void* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [target](const std::shared_ptr<TweenCore>& t) {
        return t->Alive() && !t->inSequence && !t->TargetGone() && t->target == target;
    });
}

int TweenSystem::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const std::shared_ptr<TweenCore>& t) {
        return t->Alive() && !t->inSequence && !t->TargetGone();
    }));
}

void TweenSystem::Advance(float scaledDelta, float unscaledDelta) {
    // Tweens made while advancing wait for the next frame.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Indexing and this copy of the pointer are both needed: a callback may add a tween and
        // reallocate the list, which would invalidate iterators and references into it.
        std::shared_ptr<TweenCore> t = tweens_[i];
        if (!t->Alive() || t->inSequence) continue;
        t->Advance(t->unscaled ? unscaledDelta : scaledDelta);
    }
    // Also drops tweens taken over by a sequence, whose items now hold them.
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return !t->Alive() || t->inSequence; });
}

}  // namespace engine
