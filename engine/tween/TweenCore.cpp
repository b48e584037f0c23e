/*
 * Turns elapsed time into a shown value. Advance runs a tween on its own clock, while ShowAt
 * places it at a time chosen by a sequence; both call Capture once, before the first Render.
 * Render finds the loop and the share of it, hands them to ShowLoop and then reports progress.
 */
#include "engine/tween/TweenCore.h"

#include <cmath>

namespace engine {
namespace {
// Sixty steps of a float 1/60 add up to a hair under or over a second; times
// this close to a loop's end count as its end.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

double TweenCore::FullDuration() const {
    if (loops < 0) return -1;
    return static_cast<double>(delay) + static_cast<double>(duration) * loops;
}

// The way back retraces the same curve: a share of 0.25 is eased as 0.75.
void TweenCore::ShowLoop(int /*loop*/, float share, bool backward) {
    Apply(EvaluateEase(ease, backward ? 1 - share : share, overshoot));
}

void TweenCore::Advance(double dt) {
    if (!Alive() || paused) return;
    if (TargetGone()) {
        killed = true;
        return;
    }
    elapsed += dt;
    const double t = elapsed - delay;
    if (t < -kTimeEpsilon) return;
    if (!started) {
        started = true;
        Capture();
    }
    Render(t < 0 ? 0 : t, true);
}

void TweenCore::ShowAt(double t) {
    if (killed) return;
    const double local = t - delay;
    // Returning before Capture keeps the start value unread until the delay is over. A started
    // tween goes on instead and is put back at its beginning.
    if (local < -kTimeEpsilon && !started) return;
    if (TargetGone()) return;
    if (!started) {
        started = true;
        Capture();
    }
    Render(local < 0 ? 0 : local, false);
}

void TweenCore::CompleteNow() {
    if (!Alive()) return;
    if (TargetGone()) {
        killed = true;
        return;
    }
    if (!started) {
        started = true;
        Capture();
    }
    // With no last loop to jump to, the end of a forward pass stands in for it.
    if (loops < 0) {
        ShowLoop(0, 1, false);
        completed = true;
        if (onComplete) onComplete();
        return;
    }
    elapsed = FullDuration();
    Render(elapsed - delay, true);
}

void TweenCore::Render(double t, bool fireCallbacks) {
    const bool forever = loops < 0;
    const int total = forever ? 0 : (loops < 1 ? 1 : loops);
    int loop = 0;
    double share = 1;
    bool done = false;
    if (duration <= 0) {
        loop = forever ? 0 : total - 1;
        done = !forever;
    } else {
        const double d = duration;
        // With a duration of 2 and 3 loops, t = 5 gives loop 2 at share 0.5, and t = 6 gives loop
        // 3, which is pulled back to loop 2 at share 1 and done.
        loop = static_cast<int>(std::floor((t + kTimeEpsilon) / d));
        share = (t - loop * d) / d;
        if (share < 0) share = 0;
        if (!forever && loop >= total) {
            loop = total - 1;
            share = 1;
            done = true;
        }
    }
    // A yoyo's odd loops run back, so an even number of loops ends where it began.
    const bool backward = loopType == LoopType::Yoyo && (loop % 2 == 1);
    ShowLoop(loop, static_cast<float>(share), backward);
    if (onUpdate) onUpdate();
    if (!fireCallbacks) {
        if (done) lastLoop_ = total;
        return;
    }
    const int finishedLoops = done ? total : loop;
    // A long frame can pass several loops; each gets its own call, until a callback kills the
    // tween.
    while (lastLoop_ < finishedLoops && !killed) {
        ++lastLoop_;
        if (onStepComplete) onStepComplete();
    }
    if (done && !killed && !completed) {
        // Set before the callback, so completing the tween again from inside it has no effect.
        completed = true;
        if (onComplete) onComplete();
    }
}

}  // namespace engine
