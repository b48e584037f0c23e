#pragma once
// The level map of the selected chapter: the chapter's map template
// ("ui/Map/Map" + chapter number) with its fifteen level nodes, the chapter's
// name and track, the stars collected towards the star chest, the top bar and
// the way to the hero screen. Its first visit with a given selection may
// offer the chapter's pack.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/ui/DialogIndex.h"
#include "game/ui/MenuNavigation.h"
#include "game/ui/View.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class SelectLevelGroup;

// The chapter pack offer's parameters: the chapter whose pack is offered.
struct PopupPackChap1Params : DialogParams {
    int chapter = 0;
};

class SelectLevelView : public View {
public:
    static constexpr const char* kMapPath = "ui/Map/Map";  // + chapter number (chapter + 1)
    static constexpr const char* kVisitKeyPrefix = "SelectLevelView.";  // + level + "." + chapter
    static constexpr const char* kPackBoughtPrefix = "buy_pack_chap";   // + chapter

    // The opponent of each level node of the chapter map last loaded, in node order.
    [[nodiscard]] static std::vector<int>& ListEnemyId();
    // The template of a chapter's map.
    [[nodiscard]] static std::string MapPath(int chapter);

    engine::Ref<SelectLevelGroup> currenLevelGroup;
    engine::Text* txtNameView = nullptr;
    engine::RectTransform* rectNameView = nullptr;
    engine::RectTransform* tfButtonBack = nullptr;
    engine::RectTransform* tfMessageTutorial = nullptr;
    engine::GameObject* topui = nullptr;
    engine::GameObject* objShop = nullptr;
    engine::Text* txtStarCollect = nullptr;
    engine::GameObject* mapHolder = nullptr;  // the chapter map is made under it

    // Makes the selected chapter's map (destroying one still held) and reads its opponents.
    void Setup(std::shared_ptr<ViewParams> params) override;
    // The world-map music, the curtain lowered, the chapter's title, and the pack offer.
    void WalkedIn() override;
    void WalkedOut() override;
    // Back sound and the chapter view (not while the tutorial shows the first level).
    void OnBack() override;
    // The hero screen (not while the tutorial shows the first level).
    void OnShopHero();

    // The chapter whose pack the map offers on this visit, if any, and marks
    // the visit so that each level and chapter pair offers at most once.
    [[nodiscard]] static int TakeChapterPackOffer(int level, int chapter);

protected:
    void Awake() override;
    // The top bar and shop button follow the tutorial; the keyboard moves
    // along the unlocked levels and submit chooses one.
    void Update() override;
    // Hidden: the chapter map is destroyed.
    void OnDisable() override;

private:
    void DestroyMap(bool now);
    [[nodiscard]] static bool HeroScreenAvailable();
    MenuNavigation navigation_;
    int focusLevel_ = -1;
};

}  // namespace game
