/*
 * Builds a full-screen advert panel once per World and makes it mirror the AdService on every
 * Update. The service holds the advert, its clock and its outcome; the overlay keeps only pointers
 * to the widgets it refreshes. Presses travel the other way: a key triggers a button, the button
 * calls Close or Skip on the service, and a later Update hides the panel when no advert is
 * current.
 */
#include "engine/platform/AdOverlay.h"

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/AdService.h"
#include "engine/platform/StandInFiles.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

AdOverlay* AdOverlay::Install(World& world) {
    if (world.FindService<AdService>() == nullptr) return nullptr;
    // A repeated Install finds the first overlay by name and returns it, so two panels never
    // compete for the same advert.
    if (GameObject* existing = world.Find(kObjectName))
        if (auto* overlay = existing->GetComponent<AdOverlay>()) return overlay;
    GameObject& root = world.CreateObject(kObjectName);
    world.DontDestroyOnLoad(root);
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortingOrder = kSortingOrder;
    AdOverlay& overlay = root.AddComponent<AdOverlay>();
    // Build parents the panel to this component's object, so it can run only once the component is
    // attached.
    overlay.Build();
    return &overlay;
}

// Looked up at each call instead of being stored, so every caller must handle null.
AdService* AdOverlay::Service() const { return world().FindService<AdService>(); }

bool AdOverlay::PanelShown() const { return panel_ != nullptr && panel_->activeSelf(); }

void AdOverlay::Build() {
    World& w = world();
    // A plain panel over the whole screen: it takes every pointer press, so
    // nothing underneath can be pressed while the advert is up.
    panel_ = &w.CreateObject("Panel", &gameObject());
    panel_->AddComponent<RectTransform>().Stretch();
    panel_->AddComponent<Image>().color = Color(0.06f, 0.07f, 0.12f, 1.0f);
    GameObject& title = PanelChild(w, "TxtTitle", *panel_, {0.5f, 0.5f}, {0, 140}, {1000, 90});
    title_ = &PanelLabel(title, "", 56, Color(1.0f, 0.85f, 0.3f));
    title_->bold = true;
    GameObject& note = PanelChild(w, "TxtNote", *panel_, {0.5f, 0.5f}, {0, 60}, {1000, 50});
    PanelLabel(note, "A stand-in for an advert", 28, Color(0.75f, 0.78f, 0.85f));
    GameObject& countdown = PanelChild(w, "TxtCountdown", *panel_, {0.5f, 0.5f}, {0, -30}, {800, 80});
    countdown_ = &PanelLabel(countdown, "", 48, Color::White());
    close_ = &PanelButton(w, "BtnClose", *panel_, {0.5f, 0.5f}, {0, -150}, {220, 72}, "btn_green", "CLOSE");
    close_->onClick.AddListener([this] {
        if (AdService* s = Service()) s->Close();
    });
    skip_ = &PanelButton(w, "BtnSkip", *panel_, {1, 1}, {-150, -70}, {220, 72}, "btn_grey", "SKIP");
    skip_->onClick.AddListener([this] {
        if (AdService* s = Service()) s->Skip();
    });
    // Starts hidden; Update switches it on when an advert is current.
    panel_->SetActive(false);
}

void AdOverlay::Update() {
    AdService* service = Service();
    const bool up = service != nullptr && service->Current().has_value();
    if (panel_ == nullptr) return;
    if (!up) {
        if (panel_->activeSelf()) panel_->SetActive(false);
        return;
    }
    if (!panel_->activeSelf()) panel_->SetActive(true);
    const AdService::Showing& s = *service->Current();
    const bool video = s.kind == AdKind::RewardedVideo;
    title_->text = std::string(video ? "REWARDED VIDEO" : "ADVERT") +
                   (s.placement.name.empty() ? "" : "  -  " + s.placement.name);
    // Rounding up keeps the count above zero while time remains: 2.1 seconds left shows 3, and 0
    // appears only when the time has run out.
    const int left = static_cast<int>(std::ceil(service->SecondsLeft()));
    if (left > 0) {
        countdown_->text = std::string(video ? "Reward in " : "Close in ") + std::to_string(left);
    } else {
        countdown_->text = video ? "Reward earned" : "";
    }
    // A video shows exactly one of the two buttons: SKIP until it may close, then CLOSE. An
    // interstitial has no SKIP at all.
    close_->gameObject().SetActive(service->CanClose());
    skip_->gameObject().SetActive(video && !service->CanClose());
    // Keyboard and gamepad: the screen tap or Enter closes once it may, the
    // back key skips a video. The service holds these keys back from the game
    // while the advert is up, so only this panel reads them.
    if (const TouchControls* kit = world().FindService<TouchControls>()) {
        // Keys go through Press so that they share the buttons' click handlers. Closing is tested
        // first: if both keys go down once a video may close, it ends as completed and keeps its
        // reward.
        if (service->CanClose() && (kit->PeekButtonDown("SCREEN_TAB") || kit->PeekButtonDown("SUBMIT"))) {
            (void)close_->Press();
        } else if (video && kit->PeekBackPressed()) {
            (void)skip_->Press();
        }
    }
}

}  // namespace engine
