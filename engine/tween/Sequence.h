#pragma once
// A handle to a sequence: tweens and callbacks on one time line, played as a
// single tween (it loops, delays, completes and dies as one).
//
//   tweens.NewSequence().Append(tweens.Scale(icon, 1.5f, 1)).Append(tweens.LocalMove(t, to, 1))
//         .AppendCallback([this] { Arrived(); });
//
// A tween put in a sequence is driven by it alone; its own delay counts, its
// OnComplete runs when the sequence passes its end.
#include <functional>

#include "engine/tween/SequenceCore.h"
#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<SequenceCore> core) : Tween(core) {}

    // After everything so far.
    Sequence& Append(const Tween& tween);
    // At the same time as the item appended or inserted last.
    Sequence& Join(const Tween& tween);
    // At `atSeconds` from the start of the sequence.
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);
    [[nodiscard]] float Duration() const;

private:
    [[nodiscard]] SequenceCore* seq() const { return static_cast<SequenceCore*>(core_.get()); }
    [[nodiscard]] bool Accepts(const Tween& tween) const;
};

}  // namespace engine
