/*
 * Fills two rows of gift cells from the gift tables and keeps their states and timers current.
 * Awake binds the cells, Setup draws them once and sets isInit, and from then on Update ticks them
 * every frame. Between WalkIn and WalkOut the panel also listens to DataManager's OnItemChange,
 * and each notice redraws both rows through ItemRefresh.
 */
#include "game/rewards/NoelGiftDialog.h"

#include "engine/core/GameObject.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/resources/LayoutTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/CurrentUser.h"
#include "game/core/DataManager.h"
#include "game/core/Localize.h"
#include "game/rewards/GiftDesign.h"
#include "game/rewards/ItemOnlineReward.h"
#include "game/ui/DialogManager.h"

namespace game {
namespace {

template <class Row>
void BindRow(NoelGiftDialog& self, std::vector<ItemOnlineReward*>& out, const char* path, const Row& row, bool video) {
    for (int i = 0; i < static_cast<int>(row.size()); ++i) {
        ItemOnlineReward* cell = nullptr;
        // Stopping at the first missing cell keeps a cell's place in the vector equal to its
        // index: if Item2 is missing, only cells 0 and 1 are kept, even when Item3 exists.
        if (!engine::Bind(self, cell, std::string(path) + std::to_string(i))) break;
        cell->isVideo = video;
        cell->index = i;
        cell->currencyType = row[static_cast<std::size_t>(i)].currencyType;
        cell->baseValue = row[static_cast<std::size_t>(i)].baseValue;
        out.push_back(cell);
    }
}

}  // namespace

void NoelGiftDialog::Awake() {
    BaseDialog::Awake();
    engine::Bind(*this, txtTimer, "Content/Timer");
    BindRow(*this, itemOnlineRewards, "Content/Online/Item", gifts::kOnlineRow, false);
    BindRow(*this, itemOnlineRewardsVideo, "Content/Video/Item", gifts::kVideoRow, true);
    // Shown alone it has a close button of its own; as a tab, the dialog around it does.
    if (engine::GameObject* close = engine::FindRelative(gameObject(), "Content/BtnClose"))
        if (auto* button = close->GetComponent<engine::Button>()) button->onClick.AddListener([this] { OnBack(); });
}

void NoelGiftDialog::Setup(std::shared_ptr<DialogParams> params) {
    BaseDialog::Setup(std::move(params));
    // The day check goes before the drawing, so that the cells show the counters as it leaves
    // them.
    DataManager::I().CheckResetNewDay();
    ItemRefresh();
    isInit = true;
}

void NoelGiftDialog::WalkIn() {
    BaseDialog::WalkIn();
    // WalkIn can run again without a WalkOut, as when the shown tab is pressed once more; dropping
    // the old subscription first keeps it to one.
    DataManager::I().OnItemChange.Unsubscribe(this);
    DataManager::I().OnItemChange.Subscribe(this, [this] { ItemRefresh(); });
}

void NoelGiftDialog::WalkOut() {
    BaseDialog::WalkOut();
    isShow = false;
    // The manager may already be gone when the panel is put away during shutdown.
    if (DataManager::Exists()) DataManager::I().OnItemChange.Unsubscribe(this);
}

void NoelGiftDialog::ItemRefresh() {
    for (ItemOnlineReward* cell : itemOnlineRewards) cell->OnShow(ItemOnlineReward::OnlineState(cell->index));
    // The video row is worked out as a whole and dealt out by position, while each online cell is
    // asked for by its own index.
    const auto video = ItemOnlineReward::VideoStates(static_cast<int>(itemOnlineRewardsVideo.size()));
    for (std::size_t j = 0; j < itemOnlineRewardsVideo.size(); ++j) itemOnlineRewardsVideo[j]->OnShow(video[j]);
}

void NoelGiftDialog::Update() {
    if (!isInit) return;
    for (ItemOnlineReward* cell : itemOnlineRewards) cell->OnUpdate();
    for (ItemOnlineReward* cell : itemOnlineRewardsVideo) cell->OnUpdate();
    if (txtTimer != nullptr)
        if (auto user = CurrentUser::main())
            txtTimer->text = Localisation().Format("Online.Warning", user->_OnedaySchedule.GetTimerMinutesAndHourAndSecond());
}

void NoelGiftDialog::OnBack() {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    DialogManager::I().HideAndRun(this, nullptr);
}

}  // namespace game
