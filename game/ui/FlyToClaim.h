#pragma once
// One reward claim's bookkeeping, shared by its flying pieces: how the value
// is split, how many pieces have landed, and what each one credits.
#include <functional>
#include <vector>

namespace game {

class FlyToClaim {
public:
    static constexpr int kMaxPieces = 10;

    // The amounts of the pieces: ten for more than ten (the last one takes the
    // remainder), one of 1 each up to ten, none for 0 or less.
    [[nodiscard]] static std::vector<int> Split(int value);

    FlyToClaim(int value, std::function<void(int)> credit, std::function<void()> oneDone,
               std::function<void()> allDone);

    [[nodiscard]] int lenght() const { return lenght_; }
    [[nodiscard]] int count() const { return count_; }
    [[nodiscard]] int unit() const { return unit_; }
    [[nodiscard]] int endUnit() const { return endUnit_; }

    // A piece landed: credits its share, then the coin sound and the actions.
    void Landed();
    // A piece destroyed on its way (a scene change, the game quitting):
    // credits its share and nothing else, so a shown reward is never lost.
    void Lost();

private:
    int Credit();

    int lenght_ = 0;
    int count_ = 0;
    int unit_ = 0;
    int endUnit_ = 0;
    std::function<void(int)> credit_;
    std::function<void()> oneDone_;
    std::function<void()> allDone_;
};

}  // namespace game
