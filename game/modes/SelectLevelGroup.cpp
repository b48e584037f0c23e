/*
 * Runs one chapter map: gathers its level nodes, shows their progress, places the marker and
 * steers the first-level tutorial. Awake must come first, since it fills levelNodes and hooks
 * their clicks to OnSelectLevel; Init then reads the progress of mapId on the current track. The
 * tutorial's state lives in PlayerPrefs and moves from scheduled to showing in Init and on to done
 * in OnSelectLevel. In between, the first node sits under the tutorial object and has to be put
 * back.
 */
#include "game/modes/SelectLevelGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/CampaignProgress.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/Localize.h"
#include "game/modes/SelectLevelNode.h"
#include "game/ui/DialogManager.h"

namespace game {

using engine::PlayerPrefs::GetInt;
using engine::PlayerPrefs::SetInt;

void SelectLevelGroup::Awake() {
    engine::Bind(*this, tfLevelParent, "Levels");
    engine::Bind(*this, objFxTarget, "Levels/FxTarget");
    engine::Bind(*this, objFinished, "Levels/FxTarget/Finished");
    objTutorial = engine::FindRelative(gameObject(), "Tutorial");  // optional
    if (objTutorial != nullptr) engine::Bind(*this, objHandTutorial, "Tutorial/Hand");
    if (tfLevelParent != nullptr) {
        for (engine::GameObject* child : tfLevelParent->children())
            if (auto* node = child->GetComponent<SelectLevelNode>()) levelNodes.push_back(node);
    }
    // Sorted by levelId so that the order of the children in the template does not matter to code
    // that walks the list.
    std::sort(levelNodes.begin(), levelNodes.end(),
              [](const SelectLevelNode* a, const SelectLevelNode* b) { return a->levelId < b->levelId; });
    // A wrong count is logged and the map still runs; Node returns null for an id that is not
    // there, so its callers test for that.
    if (levelNodes.size() != static_cast<std::size_t>(kLevelsPerChapter))
        engine::LogError("[SelectLevelGroup] " + gameObject().name() + " has " + std::to_string(levelNodes.size()) +
                         " level nodes, not " + std::to_string(kLevelsPerChapter));
    for (SelectLevelNode* node : levelNodes) node->onClick = [this](SelectLevelNode& chosen) { OnSelectLevel(chosen); };
    if (SelectLevelNode* first = Node(0)) {
        tfLevel1 = first->GetComponent<engine::RectTransform>();
        level1Sibling_ = first->gameObject().GetSiblingIndex();
    }
}

SelectLevelNode* SelectLevelGroup::Node(int levelId) const {
    for (SelectLevelNode* node : levelNodes)
        if (node->levelId == levelId) return node;
    return nullptr;
}

void SelectLevelGroup::Init() {
    const int track = GameManager::I().dif();
    const int completed = CampaignProgress::CompletedLevels(track, mapId);
    // In the chapter being played the marker goes to the target level, elsewhere to the completed
    // count. A count of 15 is clamped below to the last level, 14.
    const int c = mapId == CampaignProgress::TargetChapter(track) ? CampaignProgress::TargetLevel(track) : completed;
    for (SelectLevelNode* node : levelNodes) node->Show(mapId);

    markerLevel = std::clamp(c, 0, CampaignProgress::kLastLevel);
    if (objFxTarget != nullptr) {
        objFxTarget->SetActive(true);
        auto* marker = objFxTarget->GetComponent<engine::RectTransform>();
        SelectLevelNode* on = Node(markerLevel);
        auto* target = on != nullptr ? on->GetComponent<engine::RectTransform>() : nullptr;
        // The marker takes the node's anchors and position but keeps its own size. Both are
        // children of Levels at this point, so this has to happen before the tutorial moves the
        // first node away.
        if (marker != nullptr && target != nullptr)
            marker->SetLayout(target->anchorMin, target->anchorMax, marker->sizeDelta, target->anchoredPosition());
        // A won level under the marker (a finished chapter, or the whole
        // track finished) shows as done rather than as the next fight.
        if (objFinished != nullptr) objFinished->SetActive(on != nullptr && DataManager::I().GetCompletedLevel(on->levelId, track, mapId));
    }

    GameManager::I().stagePicked = false;
    // The remainder keeps the index inside the table when there are more chapters than arenas:
    // mapId 7 with 5 records gives 2.
    if (const ConfigBattleMap* maps = ConfigDataManager::configBattleMap(); maps != nullptr && !maps->records.empty())
        GameManager::I().map = mapId % static_cast<int>(maps->records.size());

    if (objTutorial != nullptr && GetInt(kTutorialKey, 0) == kTutorialScheduled && GameManager::GetTotalLevel() <= 1) {
        // Stored before the tutorial is shown, so a later Init no longer finds it scheduled and
        // does not start it again.
        SetInt(kTutorialKey, kTutorialShowing);
        objTutorial->SetActive(true);
        if (auto* message = engine::FindRelative(*objTutorial, "Message/Label"))
            if (auto* label = message->GetComponent<engine::Text>()) label->text = game::Localize("Campaign.TutorialLevel");
        if (tfLevel1 != nullptr) tfLevel1->gameObject().SetParent(objTutorial, false);
        if (objHandTutorial != nullptr) {
            objHandTutorial->SetActive(true);
            // Done after the node has moved in, so the hand still ends up last among the
            // tutorial's children.
            objHandTutorial->SetAsLastSibling();
        }
    }
}

void SelectLevelGroup::OnSelectLevel(SelectLevelNode& node) {
    GameManager::I().npc = node.charId;
    if (objTutorial != nullptr && GetInt(kTutorialKey, 0) == kTutorialShowing) {
        SetInt(kTutorialKey, kTutorialDone);
        // The node goes back to its old parent and sibling place before the tutorial is hidden;
        // left there, it would disappear with it.
        if (tfLevel1 != nullptr && tfLevelParent != nullptr) {
            tfLevel1->gameObject().SetParent(tfLevelParent, false);
            tfLevel1->gameObject().SetSiblingIndex(level1Sibling_);
        }
        objTutorial->SetActive(false);
        if (objHandTutorial != nullptr) objHandTutorial->SetActive(false);
    }
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    DialogManager::I().Show(DialogIndex::BoosterDialog);
}

}  // namespace game
