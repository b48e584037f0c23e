#pragma once
// The root of a chapter map ("ui/Map/Map" + chapter number): the chapter's
// fifteen level nodes along their path, the marker of the level to play next,
// and the first-visit tutorial that points at the first level.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

class SelectLevelNode;

class SelectLevelGroup : public engine::Component {
public:
    static constexpr const char* kTutorialKey = "tutorial_campaign";
    // "tutorial_campaign": 1 scheduled by the tutorial fight, 2 showing, 3 done.
    static constexpr int kTutorialScheduled = 1;
    static constexpr int kTutorialShowing = 2;
    static constexpr int kTutorialDone = 3;

    int mapId = 0;
    std::vector<SelectLevelNode*> levelNodes;  // node k has levelId k
    engine::GameObject* objFxTarget = nullptr;  // the marker of the current level
    engine::GameObject* objFinished = nullptr;  // on the marker: its level is won
    engine::GameObject* objTutorial = nullptr;  // optional
    engine::GameObject* objHandTutorial = nullptr;
    engine::RectTransform* tfLevel1 = nullptr;  // the first level's node, lifted above the tutorial's dimming
    engine::GameObject* tfLevelParent = nullptr;
    // The level the marker stands on (0..14), set by Init.
    int markerLevel = 0;

    // The set-up once the map is made: every node shown, the marker placed,
    // the battle's arena chosen by chapter, and the tutorial started on a
    // player's first visit.
    void Init();
    // A chosen level: its opponent becomes the next one, the tutorial ends,
    // and the booster dialog opens.
    void OnSelectLevel(SelectLevelNode& node);
    [[nodiscard]] SelectLevelNode* Node(int levelId) const;

protected:
    // Takes the nodes, the marker and the tutorial's parts from the template.
    void Awake() override;

private:
    int level1Sibling_ = 0;
};

}  // namespace game
