/*
 * Builds a hidden panel once, then polls the PurchaseService on each Update: while the service has
 * a current request the panel shows that offer, otherwise it is hidden. Pointer and keys both go
 * through the two buttons, whose listeners call Confirm or Cancel on the service. An answer does
 * not close the panel directly; the service drops its request, and the next Update sees that and
 * hides the panel.
 */
#include "engine/platform/PurchaseOverlay.h"

#include <string>

#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/PurchaseService.h"
#include "engine/platform/StandInFiles.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

const Color kFocused = Color::White();
const Color kUnfocused(0.55f, 0.55f, 0.6f, 1.0f);

}  // namespace

PurchaseOverlay* PurchaseOverlay::Install(World& world) {
    if (world.FindService<PurchaseService>() == nullptr) return nullptr;
    // A repeated call finds the object by name and returns the same overlay, so there is no second
    // panel answering the same request.
    if (GameObject* existing = world.Find(kObjectName))
        if (auto* overlay = existing->GetComponent<PurchaseOverlay>()) return overlay;
    GameObject& root = world.CreateObject(kObjectName);
    // The overlay has to survive scene changes, since the service belongs to the World and may ask
    // in any scene.
    world.DontDestroyOnLoad(root);
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortingOrder = kSortingOrder;
    PurchaseOverlay& overlay = root.AddComponent<PurchaseOverlay>();
    overlay.Build();
    return &overlay;
}

PurchaseService* PurchaseOverlay::Service() const { return world().FindService<PurchaseService>(); }

bool PurchaseOverlay::PanelShown() const { return panel_ != nullptr && panel_->activeSelf(); }

void PurchaseOverlay::Build() {
    World& w = world();
    // A shade over the whole screen takes every pointer press, so nothing
    // underneath can be pressed while the store asks.
    panel_ = &w.CreateObject("Panel", &gameObject());
    panel_->AddComponent<RectTransform>().Stretch();
    panel_->AddComponent<Image>().color = Color(0.0f, 0.0f, 0.0f, 0.75f);
    GameObject& sheet = PanelChild(w, "Sheet", *panel_, {0.5f, 0.5f}, {0, 0}, {900, 520});
    sheet.AddComponent<Image>().color = Color(0.1f, 0.11f, 0.17f, 1.0f);
    GameObject& heading = PanelChild(w, "TxtStore", *panel_, {0.5f, 0.5f}, {0, 200}, {800, 50});
    PanelLabel(heading, "STORE", 30, Color(0.75f, 0.78f, 0.85f));
    GameObject& title = PanelChild(w, "TxtTitle", *panel_, {0.5f, 0.5f}, {0, 120}, {840, 80});
    title_ = &PanelLabel(title, "", 48, Color(1.0f, 0.85f, 0.3f));
    title_->bold = true;
    title_->bestFit = true;
    GameObject& price = PanelChild(w, "TxtPrice", *panel_, {0.5f, 0.5f}, {0, 35}, {800, 70});
    price_ = &PanelLabel(price, "", 52, Color::White());
    GameObject& note = PanelChild(w, "TxtNote", *panel_, {0.5f, 0.5f}, {0, -40}, {840, 50});
    PanelLabel(note, "No money is taken here", 28, Color(0.75f, 0.78f, 0.85f));
    confirm_ = &PanelButton(w, "BtnConfirm", *panel_, {0.5f, 0.5f}, {-150, -160}, {240, 76}, "btn_green", "BUY", &confirmImage_);
    confirm_->onClick.AddListener([this] {
        // The service is looked up at each press instead of being captured, so the listener holds
        // no pointer that could go stale.
        if (PurchaseService* s = Service()) s->Confirm();
    });
    cancel_ = &PanelButton(w, "BtnCancel", *panel_, {0.5f, 0.5f}, {150, -160}, {240, 76}, "btn_red", "CANCEL", &cancelImage_);
    cancel_->onClick.AddListener([this] {
        if (PurchaseService* s = Service()) s->Cancel();
    });
    panel_->SetActive(false);
}

void PurchaseOverlay::Focus(int index) {
    focus_ = index;
    if (confirmImage_ != nullptr) confirmImage_->color = focus_ == 0 ? kFocused : kUnfocused;
    if (cancelImage_ != nullptr) cancelImage_->color = focus_ == 1 ? kFocused : kUnfocused;
}

void PurchaseOverlay::Update() {
    PurchaseService* service = Service();
    const bool up = service != nullptr && service->Current().has_value();
    if (panel_ == nullptr) return;
    if (!up) {
        if (panel_->activeSelf()) panel_->SetActive(false);
        return;
    }
    // This refers into the service's own optional, which an answer empties, so it must not be read
    // after a Press below.
    const PurchaseRequest& r = *service->Current();
    // The id check catches a new request that replaced an answered one between two Updates: the
    // panel never went down, yet the focus must go back to BUY.
    if (!panel_->activeSelf() || shownRequest_ != r.id) {
        panel_->SetActive(true);
        shownRequest_ = r.id;
        Focus(0);
        lastAxis_ = 0;
    }
    title_->text = r.product.title.empty() ? r.product.sku : r.product.title;
    price_->text = r.product.price;
    // The service holds these keys back from the game while it asks, so only
    // this panel reads them.
    const TouchControls* kit = world().FindService<TouchControls>();
    if (kit == nullptr) return;
    const float axis = kit->RawAxis("Horizontal");
    // Only crossing the threshold moves the focus: going from -0.2 to -0.7 focuses BUY, while
    // staying at -0.7 does nothing more. Both tests need the previous value, so lastAxis_ is
    // updated after them.
    if (axis <= -0.5f && lastAxis_ > -0.5f) Focus(0);
    if (axis >= 0.5f && lastAxis_ < 0.5f) Focus(1);
    lastAxis_ = axis;
    if (kit->PeekButtonDown("SCREEN_TAB") || kit->PeekButtonDown("SUBMIT")) {
        (void)(focus_ == 0 ? confirm_ : cancel_)->Press();
    } else if (kit->PeekBackPressed()) {
        (void)cancel_->Press();
    }
}

}  // namespace engine
