#pragma once
// The how-to-play pages (view 14): one picture page at a time, paged forward
// and back with wrap-around; back returns to the main menu with a fresh
// history behind the curtain.
#include <memory>
#include <vector>

#include "game/ui/MenuNavigation.h"
#include "game/ui/View.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class TutorialView : public View {
public:
    std::vector<engine::GameObject*> tutorialStep;  // the pages, in order
    int currentStep = 0;
    engine::Text* txtPage = nullptr;  // "2/5" (optional)

    void Setup(std::shared_ptr<ViewParams> params) override;
    bool PreWalkIn() override;
    void WalkedIn() override;
    void WalkedOut() override;

    void OnNext();
    void OnPre();
    void OnBack() override;

protected:
    // Takes the pages and wires the page buttons.
    void Awake() override;
    // The back key (base), and left and right page like the buttons.
    void Update() override;

private:
    void ShowPage();
    MenuNavigation navigation_;
};

}  // namespace game
