#pragma once
// A time line of tweens and callbacks played as one tween: appended ones run
// one after another, joined or inserted ones at the same time as others.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

class SequenceCore : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    // Places a tween (taken over from the tween system) or a callback at `at` seconds.
    void Insert(double at, std::shared_ptr<TweenCore> tween);
    void InsertCallback(double at, std::function<void()> callback);
    // Where the next appended item starts, and where the last one started (for joins).
    [[nodiscard]] double End() const { return end_; }
    [[nodiscard]] double LastStart() const { return lastStart_; }
    void ExtendTo(double time);
    // Kills the tweens inside too.
    void KillChildren();

protected:
    void ShowLoop(int loop, float share, bool backward) override;

private:
    struct Item {
        double start;
        double length;  // the tween's full duration; 0 for a callback
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
    };
    void PlayForward(double from, double to);
    void ShowBackward(double to);

    std::vector<Item> items_;  // by start time, then insertion
    double end_ = 0;
    double lastStart_ = 0;
    double position_ = -1;  // the time line position shown last (-1: not yet)
    int shownLoop_ = 0;
};

}  // namespace engine
