#pragma once
// Base of every full-screen view. The view manager sets a view up off
// screen, walks it in, and walks it out when another view is switched to;
// instances are pooled, so a view rebuilds its state in Setup and WalkedIn.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/LocalizeMono.h"
#include "game/core/ViewIndex.h"

namespace engine {
class GameObject;
}

namespace game {

class View : public engine::Component {
public:
    ViewIndex viewID = ViewIndex::None;  // set by the manager at each walk-in
    std::vector<std::string> texturesUnloadWhenDestroy;
    std::vector<engine::GameObject*> objX2;  // markers of the double-value sale
    std::vector<LocalizeMono> localizeMonos;

    // The view's own back (the device back key, when no dialog takes it).
    virtual void OnBack() {}
    // Off screen, before the walk-in: shows the double-value markers while that sale runs.
    virtual void Setup(std::shared_ptr<ViewParams> params);
    virtual void Refresh() {}
    // Just before the view comes on screen.
    virtual bool PreWalkIn() { return true; }
    // Just before the walk-out starts.
    virtual bool PreWalkOut() { return true; }
    // On screen: localises the labels and follows the language (once per showing).
    virtual void WalkedIn();
    // Leaving: stops following the language.
    virtual void WalkedOut();
    // Seconds the walk-in and the walk-out wait.
    [[nodiscard]] virtual float WalkIn() { return 0; }
    [[nodiscard]] virtual float WalkOut() { return 0; }
    // The shop popup on its chest tab (no sound).
    virtual void OnShowChest();
    // A guided tutorial running on this view takes the back key first: return
    // true when one was advanced.
    virtual bool AdvanceGuidedTutorial() { return false; }

    void Localize();
    void SwitchingView() {}
    // Click sound, then the energy popup.
    void OnShowTicket();
    // The shop popup on its packs, gems or coins tab (no sound). Until the
    // popup is built the dialog manager says it is not found and nothing opens.
    void OnShowPacks();
    void OnShowGemPacks();
    void OnShowCoinPacks();

    // The device back key, in order: a running guided tutorial is advanced;
    // else a shown dialog is closed unless it ignores the key; else OnBack.
    void HandleDeviceBack();

protected:
    // Reads the device back key while this is the view on screen.
    void Update() override;
    void OnDisable() override;

private:
    void Unsubscribe();
};

}  // namespace game
