/*
 * Keeps tweens and callbacks sorted by start time and plays them as one tween. Insertion grows
 * end_, which is mirrored into duration so that the base class can time the loops. Its Render then
 * calls ShowLoop, which turns the loop's share into a position and moves the items there from
 * position_.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

// The length is measured here, so the tween's delay and loops must be set beforehand. An endless
// tween is cut to one loop first, as FullDuration would return -1 for it.
void SequenceCore::Insert(double at, std::shared_ptr<TweenCore> tween) {
    if (!tween) return;
    if (tween->loops < 0) {
        LogWarning("[Tween] a tween that loops forever cannot sit in a sequence; it plays once");
        tween->loops = 1;
    }
    tween->inSequence = true;
    const double length = tween->FullDuration();
    Item item{at < 0 ? 0 : at, length, std::move(tween), {}};
    lastStart_ = item.start;
    ExtendTo(item.start + length);
    // upper_bound lands behind equal starts, so items with the same start keep their insertion
    // order.
    const auto pos = std::upper_bound(items_.begin(), items_.end(), item.start,
                                      [](double s, const Item& i) { return s < i.start; });
    items_.insert(pos, std::move(item));
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    Item item{at < 0 ? 0 : at, 0, nullptr, std::move(callback)};
    ExtendTo(item.start);
    const auto pos = std::upper_bound(items_.begin(), items_.end(), item.start,
                                      [](double s, const Item& i) { return s < i.start; });
    items_.insert(pos, std::move(item));
}

void SequenceCore::ExtendTo(double time) {
    end_ = std::max(end_, time);
    duration = static_cast<float>(end_);
}

void SequenceCore::KillChildren() {
    for (Item& i : items_)
        if (i.tween) i.tween->killed = true;
}

// Covers the times after `from` up to and including `to`, so an item's end or callback falls in
// one step: an end at 2 fires going from 1.9 to 2.1, not from 2.1 on. The loop stops once a
// callback kills the sequence.
void SequenceCore::PlayForward(double from, double to) {
    for (std::size_t k = 0; k < items_.size() && !killed; ++k) {
        Item& i = items_[k];
        if (i.tween) {
            if (to < i.start && !i.tween->started) continue;
            i.tween->ShowAt(std::clamp(to - i.start, 0.0, i.length));
            const double finish = i.start + i.length;
            if (from < finish && finish <= to && i.tween->onComplete && !i.tween->killed) i.tween->onComplete();
        } else if (from < i.start && i.start <= to && i.callback) {
            i.callback();
        }
    }
}

// Goes from the last item to the first, so where several tweens write the same value the earliest
// one has the final say.
void SequenceCore::ShowBackward(double to) {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (it->tween && it->tween->started) it->tween->ShowAt(std::clamp(to - it->start, 0.0, it->length));
}

void SequenceCore::ShowLoop(int loop, float share, bool backward) {
    const double pos = static_cast<double>(backward ? 1 - share : share) * end_;
    if (loop != shownLoop_) {
        // A new loop: finish the pass in progress, then start the next one from its beginning.
        const bool wasBackward = loopType == LoopType::Yoyo && (shownLoop_ % 2 == 1);
        if (!wasBackward) PlayForward(position_, end_);
        else ShowBackward(0);
        shownLoop_ = loop;
        if (backward) {
            position_ = end_;
        } else {
            ShowBackward(0);
            for (Item& i : items_)
                if (i.tween) i.tween->Rewind();
            // Starts are clamped to 0 or more, so -1 lies before them all and a callback at 0 runs
            // again in the new pass.
            position_ = -1;
        }
    }
    if (backward) {
        ShowBackward(pos);
    } else {
        PlayForward(position_, pos);
    }
    position_ = pos;
}

}  // namespace engine
