/*
 * Builds up the time line by forwarding to the shared SequenceCore, once Accepts has passed the
 * tween. On an empty handle the builders do nothing but return the handle, so chains still work.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"

namespace engine {

bool Sequence::Accepts(const Tween& tween) const {
    if (!core_ || !tween.Valid()) return false;
    // A tween needs a single driver: a started one has its own clock, and one already placed
    // follows another sequence. The first test keeps a sequence out of itself.
    if (tween.core() == core_ || tween.core()->inSequence || tween.core()->started) {
        LogWarning("[Tween] a tween that already runs (or sits in a sequence) cannot be added to a sequence");
        return false;
    }
    return true;
}

Sequence& Sequence::Append(const Tween& tween) {
    if (Accepts(tween)) seq()->Insert(seq()->End(), tween.core());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (Accepts(tween)) seq()->Insert(seq()->LastStart(), tween.core());
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (Accepts(tween)) seq()->Insert(atSeconds, tween.core());
    return *this;
}

// Adds no item and just moves the end: after a 1 s tween, 0.5 puts End() at 1.5.
Sequence& Sequence::AppendInterval(float seconds) {
    if (core_ && seconds > 0) seq()->ExtendTo(seq()->End() + seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (core_) seq()->InsertCallback(seq()->End(), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (core_) seq()->InsertCallback(atSeconds, std::move(callback));
    return *this;
}

float Sequence::Duration() const { return core_ ? static_cast<float>(seq()->End()) : 0.0f; }

}  // namespace engine
