#pragma once
// One reward claim's flying pieces: how the value is split and how many
// pieces have landed. The reward itself is credited in full, and saved, when
// it is granted; the pieces only show it arriving, so a game that ends while
// they fly has lost nothing and credits nothing twice.
#include <functional>
#include <vector>

namespace game {

class FlyToClaim {
public:
    static constexpr int kMaxPieces = 10;

    // The amounts of the pieces: ten for more than ten (the last one takes the
    // remainder), one of 1 each up to ten, none for 0 or less.
    [[nodiscard]] static std::vector<int> Split(int value);

    FlyToClaim(int value, std::function<void()> oneDone, std::function<void()> allDone);

    [[nodiscard]] int lenght() const { return lenght_; }
    [[nodiscard]] int count() const { return count_; }
    [[nodiscard]] int unit() const { return unit_; }
    [[nodiscard]] int endUnit() const { return endUnit_; }

    // A piece landed: the coin sound and the actions.
    void Landed();
    // A piece destroyed on its way (a scene change, the game quitting): it
    // counts as gone and runs nothing.
    void Lost();

private:
    bool Count();

    int lenght_ = 0;
    int count_ = 0;
    int unit_ = 0;
    int endUnit_ = 0;
    std::function<void()> oneDone_;
    std::function<void()> allDone_;
};

}  // namespace game
