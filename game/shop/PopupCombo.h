#pragma once
// The combo pack carousel: one panel per combo pack still on offer, arrows
// between them, and each panel's buy button. A bought pack leaves the
// carousel for good ("combo.pack" + id); the carousel closes itself once no
// pack is left. The starter pack (pack 5) closes the carousel and shows its
// pack; pack 10 and the stone packs show theirs; a hero pack marks every
// hero of the pack unlocked in the purchase's own save, then celebrates each
// with the unlock popup before its coins and gems.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/BaseDialog.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

class PopupPackCombo;
struct BuyPackDialogParams;

class PopupCombo : public BaseDialog {
public:
    static constexpr const char* kLocation = "PackCombo";
    static constexpr const char* kBoughtPrefix = "combo.pack";  // + pack id
    static constexpr const char* kCounterKey = "counter.combopack";
    static constexpr int kStarterPack = 5;
    static constexpr int kPack10 = 10;

    // Runs after a non-starter pack has been handed out; set at every showing.
    std::function<void()> OnPurchased;
    std::vector<PopupPackCombo*> popups;  // position i is combo pack i (layout list)
    std::vector<int> listIDPack;
    int idCurrent = -1;
    int idFlag = 0;
    int idPack = -1;
    engine::RectTransform* rectLect = nullptr;
    engine::RectTransform* rectRight = nullptr;
    engine::GameObject* objNext = nullptr;
    engine::GameObject* objPrev = nullptr;
    engine::Button* btnBack = nullptr;

    [[nodiscard]] static bool IsBought(int pack);

    void Setup(std::shared_ptr<DialogParams> params) override;
    void OnShow();
    void OnNext();
    void OnPrev();
    void OnBack();
    // The panel's buy: takes its offer; the grant runs once it is confirmed.
    void Buy(PopupPackCombo& panel);
    // The grant of a confirmed pack; false when nothing could be shown.
    bool GrantPack(int pack);
    // Whether it is waiting to close (nothing on offer) once it is the top dialog.
    [[nodiscard]] bool ClosingWhenCurrent() const { return closeWhenCurrent_; }

protected:
    void Awake() override;
    void Update() override;

private:
    void RefreshArrows();
    void ShowPanel();
    // The unlock popups of the heroes left, one after another, then the rest of the pack.
    void CelebrateHeroes(std::shared_ptr<std::vector<int>> heroes, std::shared_ptr<BuyPackDialogParams> rest);
    void ShowRest(const std::shared_ptr<BuyPackDialogParams>& rest);
    void RunOnPurchased();

    bool closeWhenCurrent_ = false;
};

}  // namespace game
