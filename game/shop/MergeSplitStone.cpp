/*
 * Runs the panel that merges two soul stones into one of the next tier, or splits one into two of
 * the tier below, for gems. A pressed cell raises OnSelected, and OnSelectStone fills the slots of
 * the current mode. The merge and split buttons read the tier back from those slots, let Refused
 * check it against the data store, spend the stones and gems, and hand the result to GrantTrade.
 * AfterTrade then either selects the same tier again or empties the slots. Item changes repaint
 * the row of held stones.
 */
#include "game/shop/MergeSplitStone.h"

#include <algorithm>
#include <memory>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/core/Localize.h"
#include "game/rewards/RewardLooks.h"
#include "game/shop/BuyMarevDialogParams.h"
#include "game/shop/ItemStone.h"
#include "game/shop/TradeGrant.h"
#include "game/ui/DialogManager.h"
#include "game/ui/MessageDialog.h"

namespace game {
namespace {

// The selection event of the process lives in the World, so a new World is a fresh process.
struct StoneSelection {
    engine::Event<int> event;
};

constexpr int kTopTier = kStoneTierCount - 1;
constexpr const char* kMinimumKey = "Other.WarningSoul\x1dMinimum";

void Click() { AudioManager::I().PlaySound(MenuSoundIndex::CLICK); }

}  // namespace

// One event serves all cells and panels of the current World, so cells can raise it without
// knowing who listens.
engine::Event<int>& MergeSplitStone::OnSelected() { return engine::World::Current().Service<StoneSelection>().event; }

void MergeSplitStone::Awake() {
    // The lists are filled only when empty, so parts set beforehand are kept. A part that is not
    // found still goes in as null, which keeps positions equal to tiers and is why the loops over
    // these lists test each pointer.
    if (itemStones.empty()) {
        for (int t = 0; t < kStoneTierCount; ++t) {
            ItemStone* cell = nullptr;
            engine::Bind(*this, cell, "Stones/Stone" + std::to_string(t));
            itemStones.push_back(cell);
            // The argument-free OnShow of a cell reads its tier from ID; left at -1, the cell
            // would reset itself.
            if (cell != nullptr) cell->ID = t;
        }
    }
    if (groupObjects.empty()) {
        // The order matters: OnShow switches entry 0 on for merging and entry 1 on for splitting.
        groupObjects.push_back(engine::FindPart<engine::GameObject>(gameObject(), "Merge"));
        groupObjects.push_back(engine::FindPart<engine::GameObject>(gameObject(), "Split"));
    }
    if (mergeItems.empty()) {
        for (const char* path : {"Merge/Source0", "Merge/Source1"})
            mergeItems.push_back(engine::FindPart<ItemStone>(gameObject(), path));
    }
    engine::Bind(*this, mergeItemTarget, "Merge/Target");
    engine::Bind(*this, txtGemMerge, "Merge/BtnMerge/TxtGem");
    engine::Bind(*this, txtDescMerge, "Merge/TxtDesc");
    engine::Bind(*this, skeletonMerge, "Merge/Fx");
    engine::Bind(*this, splitItem, "Split/Source");
    if (splitItemsTarget.empty()) {
        for (const char* path : {"Split/Target0", "Split/Target1"})
            splitItemsTarget.push_back(engine::FindPart<ItemStone>(gameObject(), path));
    }
    engine::Bind(*this, txtGemSplit, "Split/BtnSplit/TxtGem");
    engine::Bind(*this, txtDescSplit, "Split/TxtDesc");
    engine::Bind(*this, skeletonSplit, "Split/Fx");
    engine::Button* button = nullptr;
    if (engine::Bind(*this, button, "Merge/BtnMerge")) button->onClick.AddListener([this] { OnMerge(); });
    button = nullptr;
    if (engine::Bind(*this, button, "Split/BtnSplit")) button->onClick.AddListener([this] { OnSplit(); });
}

void MergeSplitStone::OnEnable() {
    OnRefreshStone();
    // The enable handler shows the panel empty; in the mode the tab asked for,
    // whichever of the two ran first.
    OnShow(askedMerge_);
    // The panel itself is the key of both subscriptions, and OnDisable removes them by that key.
    // Without that, the stored handlers would keep calling through this pointer while the panel is
    // hidden or after it is gone.
    if (DataManager::Exists()) DataManager::I().OnItemChange.Subscribe(this, [this] { OnRefreshStone(); });
    OnSelected().Subscribe(this, [this](int id) { OnSelectStone(id); });
}

void MergeSplitStone::OnDisable() {
    if (DataManager::Exists()) DataManager::I().OnItemChange.Unsubscribe(this);
    // The World and its event are both tested for null, so disabling the panel during teardown is
    // harmless when either no longer exists.
    if (engine::World* w = engine::World::CurrentOrNull())
        if (auto* selection = w->FindService<StoneSelection>()) selection->event.Unsubscribe(this);
}

void MergeSplitStone::OnRefreshStone() {
    for (ItemStone* cell : itemStones)
        if (cell != nullptr) cell->OnShow();
}

void MergeSplitStone::Play(engine::SkeletonGraphic* skeleton, const char* animation) {
    if (skeleton == nullptr) return;
    // Track 0 is the one effectPlaying reads back, so both have to use the same track.
    skeleton->state().SetAnimation(0, animation, true);
    // The effect's glow is lit while a trade is ready.
    if (auto* glow = skeleton->gameObject().GetComponentInChildren<engine::Image>())
        glow->grey = std::string(animation) == kOff;
}

std::string MergeSplitStone::effectPlaying(bool merge) const {
    const engine::SkeletonGraphic* skeleton = merge ? skeletonMerge : skeletonSplit;
    if (skeleton == nullptr) return {};
    const engine::TrackEntry* entry = skeleton->state().GetCurrent(0);
    return entry != nullptr ? entry->animation().name : std::string();
}

void MergeSplitStone::ResetMergeSlots() {
    for (ItemStone* slot : mergeItems)
        if (slot != nullptr) slot->OnReset();
    if (mergeItemTarget != nullptr) mergeItemTarget->OnReset();
    if (txtGemMerge != nullptr) txtGemMerge->text = "-";
}

void MergeSplitStone::ResetSplitSlots() {
    if (splitItem != nullptr) splitItem->OnReset();
    for (ItemStone* slot : splitItemsTarget)
        if (slot != nullptr) slot->OnReset();
    if (txtGemSplit != nullptr) txtGemSplit->text = "-";
}

void MergeSplitStone::OnShow(bool merge) {
    // Stored before the object is activated, because activation can run OnEnable, which calls back
    // into OnShow with this value; a stale one would lay out the other mode first.
    askedMerge_ = merge;
    gameObject().SetActive(true);
    isMerge = merge;
    if (groupObjects.size() > 0 && groupObjects[0] != nullptr) groupObjects[0]->SetActive(merge);
    if (groupObjects.size() > 1 && groupObjects[1] != nullptr) groupObjects[1]->SetActive(!merge);
    for (ItemStone* cell : itemStones)
        if (cell != nullptr) cell->OnSelectedCard(false);
    // Both modes are emptied, not just the visible one, so a tier chosen before a tab change
    // cannot be traded on return without a new choice.
    ResetMergeSlots();
    ResetSplitSlots();
    Play(merge ? skeletonMerge : skeletonSplit, kOff);
    if (txtDescMerge != nullptr) txtDescMerge->text = game::Localize("Other.TipMerge");
    if (txtDescSplit != nullptr) txtDescSplit->text = game::Localize("Other.TipSplit");
}

int MergeSplitStone::chosenTier() const {
    // The first source slot stands for the pair when merging, as OnSelectStone puts the same tier
    // into both.
    const ItemStone* source = isMerge ? (mergeItems.empty() ? nullptr : mergeItems[0]) : splitItem;
    return source != nullptr ? source->ID : -1;
}

void MergeSplitStone::OnSelectStone(int id) {
    // An empty slot reports -1; no tier has a look or a price outside 0..6.
    if (!IsStoneTier(id)) return;
    for (ItemStone* cell : itemStones)
        if (cell != nullptr) cell->OnSelectedCard(cell->ID == id);
    const int held = DataManager::I().GetStone(id);
    if (isMerge) {
        Play(skeletonMerge, kUpdate);
        // The top tier has nothing above it to merge into. The slots are emptied, so the merge
        // button then finds tier -1 and refuses.
        if (id >= kTopTier) {
            Play(skeletonMerge, kOff);
            ResetMergeSlots();
            OnShowDialog(game::Localize("Other.WarningSoulMaximum"));
            return;
        }
        // The source slots show how many of the two needed stones are held: with one held they
        // read 1 and 0, with none 0 and 0. The price and the target appear even when stones are
        // short; the check comes when the button is pressed.
        const int h = std::min(2, held);
        if (txtGemMerge != nullptr) txtGemMerge->text = std::to_string(Price(id));
        if (mergeItems.size() > 0 && mergeItems[0] != nullptr) mergeItems[0]->OnShow(id, h > 0 ? 1 : 0);
        if (mergeItems.size() > 1 && mergeItems[1] != nullptr) mergeItems[1]->OnShow(id, h > 1 ? 1 : 0);
        // Two stones of tier 2 make one of tier 3, hence the next tier with a count of 1.
        if (mergeItemTarget != nullptr) mergeItemTarget->OnShow(id + 1, 1);
        return;
    }
    Play(skeletonSplit, kUpdate);
    // Tier 0 has nothing below it, so splitting it empties the slots and shows a message, as the
    // top tier does when merging.
    if (id <= 0) {
        Play(skeletonSplit, kOff);
        ResetSplitSlots();
        OnShowDialog(game::Localize(kMinimumKey));
        return;
    }
    const int h = std::min(1, held);
    if (txtGemSplit != nullptr) txtGemSplit->text = std::to_string(Price(id));
    if (splitItem != nullptr) splitItem->OnShow(id, h);
    // Both targets show a single stone: splitting tier 3 gives two slots of tier 2 with 1 each.
    for (ItemStone* slot : splitItemsTarget)
        if (slot != nullptr) slot->OnShow(id - 1, 1);
}

// Returns true when the trade must not go on, after a click sound and a message. The tests run in
// a fixed order, tier, stones, gems, and the first that fails picks the message, so a player short
// of both hears about the stones. The tiers come first because the later tests look up a count and
// a price by tier.
bool MergeSplitStone::Refused(int tier, int result, int need) {
    const DataManager& data = DataManager::I();
    const char* refusal = nullptr;
    // Both ends are needed: empty merge slots give tier -1 but result 0, which is a valid tier by
    // itself.
    if (!IsStoneTier(tier) || !IsStoneTier(result)) {
        refusal = "Other.ChooseSoul";
    } else if (data.GetStone(tier) < need) {
        refusal = "Other.NotEnoughSoul";
    } else if (data.diamond() < Price(tier)) {
        refusal = "Other.NotEnoughGem";
    }
    if (refusal == nullptr) return false;
    Click();
    OnShowDialog(game::Localize(refusal));
    return true;
}

void MergeSplitStone::OnMerge() {
    const int t = mergeItems.empty() || mergeItems[0] == nullptr ? -1 : mergeItems[0]->ID;
    if (Refused(t, t + 1, 2)) return;
    AudioManager::I().PlaySound(MenuSoundIndex::OPEN_CARD);
    // The callback holds a reference it can test, not a bare pointer, so it does nothing if the
    // panel is gone when it runs.
    engine::Ref<MergeSplitStone> self(this);
    DataManager& data = DataManager::I();
    // The guard lives until the method returns, so it spans both the spending and the call to
    // GrantTrade; it has to be made before the first of them.
    DataManager::DeferSave oneSave(data);
    data.SpendStoneMerge(t, Price(t));
    // Asks for 1 stone of the next tier: merging tier 2 spends two of them and grants one of tier
    // 3. The 2 given to AfterTrade is the number of stones another merge would need.
    GrantTrade(std::make_shared<StoneDialogParams>(1, t + 1, false, DataManager::MergeLocation(t + 1)), [self, t] {
        if (self) self->AfterTrade(t, 2);
    });
}

void MergeSplitStone::OnSplit() {
    const int t = splitItem != nullptr ? splitItem->ID : -1;
    // A split needs one stone, and its result lies one tier down. Nothing is spent before this
    // check has passed.
    if (Refused(t, t - 1, 1)) return;
    engine::Ref<MergeSplitStone> self(this);
    DataManager& data = DataManager::I();
    DataManager::DeferSave oneSave(data);
    data.SpendStoneSplit(t, Price(t));
    AudioManager::I().PlaySound(MenuSoundIndex::OPEN_CARD);
    // Asks for 2 stones of the tier below, so splitting tier 3 grants two of tier 2.
    GrantTrade(std::make_shared<StoneDialogParams>(2, t - 1, false, DataManager::SplitLocation(t - 1)), [self, t] {
        if (self) self->AfterTrade(t, 1);
    });
}

// The need also tells which trade has finished: 2 for a merge, 1 for a split. A change to either
// count has to be made here as well.
void MergeSplitStone::AfterTrade(int tier, int need) {
    // A hidden panel needs no update, since OnEnable lays it out afresh when it is shown again.
    if (!gameObject().activeInHierarchy()) return;
    const bool merge = need == 2;
    if (merge != isMerge) return;  // the tab changed meanwhile: it shows its own state
    // Enough stones for another trade keep the tier chosen: merging from 5 leaves 3, so the slots
    // are painted again, while merging from 3 leaves 1 and they are emptied.
    if (DataManager::I().GetStone(tier) >= need) {
        OnSelectStone(tier);
        return;
    }
    if (merge) {
        ResetMergeSlots();
        Play(skeletonMerge, kOff);
    } else {
        ResetSplitSlots();
        Play(skeletonSplit, kOff);
    }
}

void MergeSplitStone::OnShowDialog(const std::string& note) {
    DialogManager::I().Show(DialogIndex::MessageDialog, std::make_shared<MessageDialogParams>(note));
}

}  // namespace game
