#pragma once
// The guided overlay of a menu screen or dialog: once per installation it dims
// the screen, lifts one control after another above the dimming with a message
// and a pointing hand, and goes one step on each time the screen reports that
// the player did what was shown (OnNextTutorial).
//
// Its preference key (`viewname`): 0 or absent, not scheduled; 1, to show;
// 2, done. The key turns 2 as soon as the first step is on screen, so a
// player who leaves the screen half-way does not see it again.
//
// The overlay is an object of the screen's layout, drawn after the controls it
// lifts: its own Image is the dimming, `tfParent` the layer above it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
class Image;
class LayoutGroup;
class RectTransform;
}  // namespace engine

namespace game {

class TutorialView1 : public engine::Component {
public:
    // A step's delay when the data gives none (or less).
    static constexpr float kMinTimeDelay = 0.1f;

    std::string viewname;
    std::vector<engine::RectTransform*> tfShowTuts;  // the control of each step
    std::vector<engine::GameObject*> objMessages;    // the message of each step
    std::vector<engine::RectTransform*> tfhands;     // the pointing hand of each step
    std::vector<float> timeDelay;                    // seconds before each step
    std::vector<engine::LayoutGroup*> layouts;       // held still while the overlay runs
    engine::RectTransform* tfParent = nullptr;       // the layer above the dimming
    bool isHandChild = false;                        // the hands ride on their controls
    engine::Image* imgRoot = nullptr;                // the dimming (the overlay's own image)

    // What the screen raises when the player did what the current step shows.
    engine::Event<> OnNextTutorial;
    int idTutorial = 0;
    bool isTutorialRunning = false;

    // Called by the screen each time it is shown: runs the overlay when its key is 1.
    void OnShow();
    // The next step (the step after the last one ends the overlay).
    void NextTutorial();
    // The first child of `tf0` becomes the control of step 0 (a control built at run time).
    void OnShowTutIndex0(engine::RectTransform& tf0);
    void OnTutorialComplete();
    [[nodiscard]] float GetTimeDelay() const;

    // Raises OnNextTutorial when the overlay runs; false when it does not.
    bool Advance();
    // The overlay at `path` below `root`, or null: a screen without one has none to run.
    [[nodiscard]] static TutorialView1* Find(const engine::GameObject& root, std::string_view path);
    // Null-safe forms for the screens.
    static void Show(TutorialView1* overlay) {
        if (overlay != nullptr) overlay->OnShow();
    }
    [[nodiscard]] static bool Running(const TutorialView1* overlay) {
        return overlay != nullptr && overlay->isTutorialRunning;
    }
    static bool Advance(TutorialView1* overlay) { return overlay != nullptr && overlay->Advance(); }

    // For the tests and the state dump: the step's control is above the dimming.
    [[nodiscard]] bool IsLifted(std::size_t step) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Where a control or a hand sits in its screen, to put it back exactly.
    struct Home {
        engine::GameObject* parent = nullptr;
        int sibling = 0;
        engine::Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        engine::Vec3 localScale{1, 1, 1};
        bool known = false;
    };
    void Remember();
    static Home HomeOf(engine::RectTransform& rect);
    static void PutBack(engine::RectTransform& rect, const Home& home);
    void Lift(std::size_t step);
    void Lower(std::size_t step);
    void LowerAll();
    engine::Routine Step();

    std::vector<Home> controlHomes_;
    std::vector<Home> handHomes_;
    std::vector<bool> lifted_;
    engine::RoutineHandle step_;
};

}  // namespace game
