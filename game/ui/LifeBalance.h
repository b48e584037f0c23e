#pragma once
// The energy count as the screens read and credit it: the preference integer
// "life" (a new player starts at 150; 100 is only the regeneration cap).
namespace game {

struct LifeBalance {
    static constexpr const char* kKey = "life";
    static constexpr int kDefault = 150;
    static constexpr int kRegenerationCap = 100;

    [[nodiscard]] static int LifeCurrent();
    // Adds energy and tells the open screens (through the data store's change event).
    static void AddLife(int amount);
};

}  // namespace game
