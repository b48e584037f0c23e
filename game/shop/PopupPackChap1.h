#pragma once
// The chapter pack offer the level map makes: the chapter's pack (epic keys,
// soul stones, gems and free revivals) for real money. Buying it here removes
// it from the shop's packs tab too ("buy_pack_chap" + chapter).
#include <vector>

#include "game/shop/SaleOfferDialog.h"

namespace engine {
class GameObject;
}

namespace game {

class PopupPackChap1 : public SaleOfferDialog {
public:
    static constexpr const char* kLocation = "PopupPackChap1";
    static constexpr const char* kBoughtPrefix = "buy_pack_chap";     // + chapter
    static constexpr const char* kCounterPrefix = "counter.chapter.";  // + chapter

    int chapter = 0;
    std::vector<engine::GameObject*> objChapter;  // one emblem per chapter (layout list)

    void Setup(std::shared_ptr<DialogParams> params) override;
    void OnBuy() override;
    // The grant once the offer is confirmed.
    bool GrantPack();
};

}  // namespace game
