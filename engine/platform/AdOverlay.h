#pragma once
// The advert stand-in on screen: while the World's AdService shows an advert,
// a full-screen panel over everything else names it and counts down; then a
// close button appears. A rewarded video also has a skip button from the
// start. The buttons answer the service (Close, Skip), so a tester in the
// window, or a script clicking "AdvertCanvas/Panel/BtnClose", ends the advert;
// Space, Enter or the gamepad's A close it, the back key skips a video.
#include "engine/core/Component.h"

namespace engine {

class AdService;
class Button;
class GameObject;
class Text;

class AdOverlay : public Component {
public:
    static constexpr const char* kObjectName = "AdvertCanvas";
    static constexpr int kSortingOrder = 30000;  // above every game canvas

    // Makes the kept overlay object once (null when the World has no AdService).
    static AdOverlay* Install(World& world);

    [[nodiscard]] bool PanelShown() const;

protected:
    // Follows the service: shows, counts down and hides with its advert.
    void Update() override;

private:
    void Build();
    [[nodiscard]] AdService* Service() const;

    GameObject* panel_ = nullptr;
    Text* title_ = nullptr;
    Text* countdown_ = nullptr;
    Button* close_ = nullptr;
    Button* skip_ = nullptr;
};

}  // namespace engine
