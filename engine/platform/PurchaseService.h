#pragma once
// The store that sells real-money offers. This is the local stand-in a player
// runs on the desktop: buying an offer puts a confirm panel over the game (see
// PurchaseOverlay) that names the offer and its price and says that no money
// is taken here; the player confirms or cancels. While the panel is up the
// game has lost the focus and its input is held back, as on a phone, where
// the store's sheet is another screen; the focus comes back a frame after
// the answer.
//
// How a request is answered comes from PurchaseSettings: Interactive waits
// for the player; Confirmed and Cancelled answer by themselves after
// `answerSeconds`. Settings come from the code that installs the service or
// from "purchases.json" in the data folder:
//   {"outcome": "interactive", "outcomes": ["cancelled", "confirmed"], "answerSeconds": 1}
// ("outcomes" are used one per request, in order, before "outcome").
//
// One request at a time: a request while another is up is refused. Every
// request and how it ended is kept for the state dump. Events are raised on
// the main thread.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class World;

enum class PurchaseOutcome { Interactive, Confirmed, Cancelled };

[[nodiscard]] const char* PurchaseOutcomeName(PurchaseOutcome outcome);
[[nodiscard]] std::optional<PurchaseOutcome> PurchaseOutcomeFromName(const std::string& name);

struct PurchaseSettings {
    PurchaseOutcome outcome = PurchaseOutcome::Interactive;
    std::deque<PurchaseOutcome> outcomes;  // used first, one per request
    float answerSeconds = 0.5f;            // real time before a scripted answer
    int focusReturnFrames = 1;             // frames from the answer to the focus coming back

    static constexpr const char* kFileName = "purchases.json";
    // Reads a purchases.json text over `base`; malformed text or a bad member
    // gives nullopt with a reason (unknown members are ignored).
    [[nodiscard]] static std::optional<PurchaseSettings> Parse(const std::string& text, const PurchaseSettings& base,
                                                               std::string& error);
    // The data folder's purchases.json over `base`; a missing file gives
    // `base`, a damaged one `base` with a log line.
    [[nodiscard]] static PurchaseSettings FromDataDir(const std::filesystem::path& dataDir,
                                                      const PurchaseSettings& base);
};

// What the store shows and reports for one offer.
struct PurchaseProduct {
    std::string sku;       // the offer identifier
    std::string title;     // what the confirm panel names
    std::string price;     // the price text, "$4.99"
    std::string currency;  // "USD"
    double revenue = 0;    // the price as a number
};

// One request and how it ended ("pending" while the panel is up).
struct PurchaseRequest {
    int id = 0;
    PurchaseProduct product;
    std::string outcome = "pending";
    std::uint64_t frame = 0;  // the frame it was asked for
};

class PurchaseService {
public:
    PurchaseService(World& world, PurchaseSettings settings);
    virtual ~PurchaseService();
    PurchaseService(const PurchaseService&) = delete;
    PurchaseService& operator=(const PurchaseService&) = delete;

    // Puts the confirm panel up for `product`; false (nothing asked) while
    // another request is up.
    virtual bool Buy(const PurchaseProduct& product);
    // The player's answers to the request on screen; false when none is up.
    bool Confirm();
    bool Cancel();

    [[nodiscard]] const std::optional<PurchaseRequest>& Current() const { return showing_; }
    [[nodiscard]] const std::vector<PurchaseRequest>& Requests() const { return requests_; }
    [[nodiscard]] const PurchaseSettings& settings() const { return settings_; }
    [[nodiscard]] PurchaseSettings& settings() { return settings_; }

    // Advances a scripted answer and the focus by real time (the World's
    // Input phase calls it with the unscaled step).
    void Advance(float realSeconds);

    // ---- events ----
    Event<const PurchaseRequest&> Purchased;
    Event<const PurchaseRequest&> PurchaseCancelled;

protected:
    [[nodiscard]] World& world() const { return world_; }
    void Answer(bool confirmed);

private:
    [[nodiscard]] PurchaseOutcome NextOutcome();
    void HoldInput(bool hold);

    World& world_;
    PurchaseSettings settings_;
    SubscriptionToken hook_ = 0;
    std::optional<PurchaseRequest> showing_;
    PurchaseOutcome showingOutcome_ = PurchaseOutcome::Interactive;
    float elapsed_ = 0;
    int focusFrames_ = -1;  // frames until the focus comes back; -1: not waiting
    std::vector<PurchaseRequest> requests_;
};

}  // namespace engine
