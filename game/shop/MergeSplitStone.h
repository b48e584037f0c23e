#pragma once
// The soul-stone panel of the conversion dialog's merge and split tabs: two
// stones of a tier become one of the next tier (merge), or one stone becomes
// two of the tier below (split), each for 30 gems and 10 more per source
// tier. A trade is refused with its message and nothing charged, or charged
// and credited in one save before the reward-grant dialog shows it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class GameObject;
class Image;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace game {

class ItemStone;

class MergeSplitStone : public engine::Component {
public:
    static constexpr const char* kUpdate = "update";
    static constexpr const char* kOff = "off";

    bool isMerge = false;  // the mode shown
    // ---- parts (bound by path when the panel wakes) ----
    std::vector<ItemStone*> itemStones;                // one cell per tier
    std::vector<engine::GameObject*> groupObjects;     // [0] merge, [1] split
    std::vector<ItemStone*> mergeItems;                // the two sources
    ItemStone* mergeItemTarget = nullptr;
    engine::Text* txtGemMerge = nullptr;
    engine::Text* txtDescMerge = nullptr;
    engine::SkeletonGraphic* skeletonMerge = nullptr;
    ItemStone* splitItem = nullptr;
    std::vector<ItemStone*> splitItemsTarget;          // the two results
    engine::Text* txtGemSplit = nullptr;
    engine::Text* txtDescSplit = nullptr;
    engine::SkeletonGraphic* skeletonSplit = nullptr;
    int baseGem = 30;

    // Raised by the cells and slots with their tier (-1 from an empty slot).
    [[nodiscard]] static engine::Event<int>& OnSelected();

    [[nodiscard]] int Price(int tier) const { return baseGem + 10 * tier; }
    void OnRefreshStone();
    // Shows the panel in a mode with nothing chosen.
    void OnShow(bool merge);
    // A tier chosen; any number outside the tiers is ignored.
    void OnSelectStone(int id);
    void OnMerge();
    void OnSplit();
    void OnShowDialog(const std::string& note);

    // The tier the current mode's source slot holds (-1: none).
    [[nodiscard]] int chosenTier() const;
    // The name of the animation each mode's effect plays.
    [[nodiscard]] std::string effectPlaying(bool merge) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Play(engine::SkeletonGraphic* skeleton, const char* animation);
    void ResetMergeSlots();
    void ResetSplitSlots();
    // The refusals of a trade from `tier` to `result` that takes `need`
    // stones, in their order: each shows its message and charges nothing.
    [[nodiscard]] bool Refused(int tier, int result, int need);
    void AfterTrade(int tier, int need);

    bool askedMerge_ = false;  // the mode last asked for: it holds over the enable handler's default
};

}  // namespace game
