#pragma once
// Taking a real-money offer. The offer's buy button hands its identifier and
// its grant here; the store asks the player to confirm. A confirmed offer is
// reported to the attribution service at once; then, once the game has the
// focus again, the grant runs and, when it has shown its contents, the offer
// is counted ("Purchase Success", the count saved with its +1 and with what
// the grant stores, in one save) and reported to analytics ("iapPurchased").
// One offer at a time: a take while another is in progress is refused and
// changes nothing; a cancelled offer grants nothing and counts nothing.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "game/core/SingletonMono.h"

namespace engine {
class PurchaseService;
class World;
struct PurchaseRequest;
}  // namespace engine

namespace game {

class IAPManager : public SingletonMono<IAPManager> {
public:
    // Hands the offer's contents out (stores them, then shows them); false
    // when they cannot be shown.
    using Grant = std::function<bool()>;

    enum class Phase { None, Confirming, WaitingFocus };

    // Asks the store for `sku`; false, with nothing changed, while another
    // offer is in progress, for an offer the catalogue does not sell, or when
    // the store refuses to ask.
    bool TakeOffer(const std::string& sku, Grant grant);

    [[nodiscard]] bool IsPending() const { return phase_ != Phase::None; }
    [[nodiscard]] Phase phase() const { return phase_; }
    [[nodiscard]] const std::string& pendingSku() const { return sku_; }
    // Offers granted and counted in this run, in order.
    [[nodiscard]] const std::vector<std::string>& taken() const { return taken_; }
    [[nodiscard]] bool HasFocus() const { return hasFocus_; }

    // The state dump's "purchases" section.
    [[nodiscard]] static nlohmann::ordered_json DumpState();
    static void RegisterDumpSection(engine::World& world);

protected:
    void OnApplicationFocus(bool hasFocus) override { hasFocus_ = hasFocus; }

private:
    [[nodiscard]] static engine::PurchaseService* Service();
    void Subscribe(engine::PurchaseService& service);
    void OnPurchased(const engine::PurchaseRequest& request);
    void OnCancelled(const engine::PurchaseRequest& request);
    engine::Routine IECompletePurchase();

    Phase phase_ = Phase::None;
    std::string sku_;
    Grant grant_;
    bool hasFocus_ = true;
    engine::PurchaseService* subscribedTo_ = nullptr;
    std::vector<engine::Subscription> subscriptions_;
    std::vector<std::string> taken_;
};

}  // namespace game
