#pragma once
// The pack dialog: the contents of a bought pack, one animated slot per
// item, credited half a second after it is shown. Every item is credited
// exactly once per showing: what the half-second look has not credited yet
// is credited when the dialog closes, is put away or destroyed, or is set up
// for another pack, so a quick Collect, a quit or a second pack loses
// nothing. A pack the data store keeps (a bought one) is dropped from it in
// the same save as its credit.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/shop/BuyPackDialogParams.h"
#include "game/ui/BaseDialog.h"

namespace engine {
class Button;
class GameObject;
class Image;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace game {

class BuyPackDialog : public BaseDialog {
public:
    using TypeItem = PackItemType;
    using PackData = BuyPackDialogParams::PackData;
    static constexpr float kRewardDelaySeconds = 0.5f;
    static constexpr std::size_t kSpinTicketIcon = 6;

    // ---- slots, one per possible item in display order (layout lists) ----
    std::vector<engine::GameObject*> slots;
    std::vector<engine::SkeletonGraphic*> skeletonGraphic;
    std::vector<engine::Image*> imgFigure;    // each slot figure's body, in its skin's colour
    std::vector<engine::Image*> imgIcon;      // also where the fly-to pieces start
    std::vector<engine::Image*> imgManhghep;  // the fragment overlay, for HERO items
    std::vector<engine::Text*> txtValue;
    engine::Button* btnCollect = nullptr;
    // ---- editor data, indexed by item kind 0 to 5 (the icons also 6) ----
    std::vector<std::string> sprites_icon;
    std::vector<std::string> skinsRank;
    std::vector<std::string> anims;

    // ---- this showing ----
    std::shared_ptr<std::vector<PackData>> listData;
    std::string location = "BuyPackDialog";
    int pendingId = 0;

    void Setup(std::shared_ptr<DialogParams> params) override;
    void WalkIn() override;
    void WalkOut() override;
    void OnCollect();
    // Credits every item not yet credited, then empties the list; `fly`: the
    // coins, gems and tickets fly to the currency bar.
    void OnGetReward(bool fly = true);
    // Whether this showing has items still to credit.
    [[nodiscard]] bool HasItemsToCredit() const { return listData != nullptr && !listData->empty(); }

    // Keeps the bought pack in the data store, then shows it; `onClose` runs
    // when the dialog closes. When the dialog cannot be shown the pack is
    // credited at once and false comes back.
    static bool ShowBought(std::shared_ptr<BuyPackDialogParams> params, std::function<void()> onClose = nullptr);
    // Keeps the bought pack in the data store without showing it yet.
    static void Keep(BuyPackDialogParams& params);
    // Shows a pack already kept (ShowBought's second half).
    static bool ShowKept(std::shared_ptr<BuyPackDialogParams> params, std::function<void()> onClose = nullptr);

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine IEGetReward();
    void LayOut(std::size_t slot, const PackData& item);
    [[nodiscard]] std::string At(const std::vector<std::string>& list, std::size_t i) const;

    bool closing_ = false;
};

}  // namespace game
