#pragma once
// The chapter view: the two track buttons (easy and hard) and the row of
// chapter cards, which snaps to one card at a time. Choosing an open card
// opens that chapter's level map.
//
// It also owns the current story selection, the chapter and the level within
// it that the whole campaign reads and advances (the booster dialog, the
// battle, the result popups). Both are -1 at process start, so the first
// visit of the chapter view takes the saved targets of the track.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/ui/MenuNavigation.h"
#include "game/ui/View.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace game {

class MapScrollItem;
class TutorialView1;

class SelectMapView : public View {
public:
    // ---- the current story selection (process-wide, never saved) ----
    [[nodiscard]] static int LevelSelected();
    static void SetLevelSelected(int level);
    [[nodiscard]] static int MapSelected();
    static void SetMapSelected(int map);
    // A fight about to start with nothing chosen since start (a developer
    // option) takes the current track's targets, as the chapter view would.
    static void EnsureSelection();
    // The developer option's way in (until the main menu's play button): the
    // story mode, and the chapter view behind the curtain (through a load of
    // the main scene when another scene is up).
    static void OpenCampaign();
    // The selection set to a track's targets.
    static void ResetSelectionToTargets(int track);

    std::vector<MapScrollItem*> mapScrollItems;  // in chapter order; their number is the number of chapters
    engine::Image* imgButtonEasy = nullptr;
    engine::Image* imgButtonHard = nullptr;
    std::string spriteButtonDefault_Easy = "btn_track_easy";
    std::string spriteButtonSelect_Easy = "btn_track_easy_selected";
    std::string spriteButtonDefault_Hard = "btn_track_hard";
    std::string spriteButtonSelect_Hard = "btn_track_hard_selected";
    std::string spriteButtonLock_Hard = "btn_track_hard_locked";
    engine::GameObject* objSelectEasy = nullptr;
    engine::GameObject* objSelectHard = nullptr;
    bool isLockedHard = false;  // no easy chapter completed yet
    engine::ScrollRect* magnetic = nullptr;
    engine::Text* txtChapterName = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::RectTransform* tfBack = nullptr;
    engine::RectTransform* tfbuttonMode = nullptr;
    engine::RectTransform* tfMap1 = nullptr;  // the first chapter card
    TutorialView1* tutorialView = nullptr;    // the guided overlay (lifts the first card)

    // Lays the screen out for its shape and opens the hard chapters that the
    // easy track has earned.
    void Setup(std::shared_ptr<ViewParams> params) override;
    // Follows the card row, starts the menu music if none plays, lowers the
    // curtain and re-applies the stored track.
    void WalkedIn() override;
    void WalkedOut() override;
    // Back sound, then the main menu behind the curtain.
    void OnBack() override;
    bool AdvanceGuidedTutorial() override;

    // The track buttons: 0 easy, 1 hard (refused with a message while hard is locked).
    void OnSelectDif(int dif);
    // A chapter card: its level map when it is open, else a message.
    void SelectMap(MapScrollItem& card);
    // Scrolls the card row to card `idMap`.
    void OnGotoMap(int idMap);
    // The card row settled on another card.
    void OnSelectItem(int index);

protected:
    // Takes the cards, the track buttons, the row and the labels from the template.
    void Awake() override;
    // The device back key, and the keyboard: left and right move along the
    // cards, up and down pick the track, submit chooses the centred card.
    void Update() override;

private:
    void ShowTrackButtons(int dif);
    // The first card stands out while the overlay shows it.
    void SetupUITutorial();
    void unSetupUITutorial();
    engine::SubscriptionToken itemSelectedToken_ = 0;
    bool listening_ = false;
    MenuNavigation navigation_;
};

}  // namespace game
