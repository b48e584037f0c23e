/*
 * Carries one purchase at a time from the offer to its grant. TakeOffer stores the sku and the
 * grant and asks the store; the store answers through events, which OnCancelled and OnPurchased
 * accept only while phase_ is Confirming and the sku matches. A confirmed purchase waits in
 * IECompletePurchase until the game has focus, then runs the grant and counts the purchase if the
 * grant reports success. The state must be free again before the grant runs, since the grant may
 * start the next offer.
 */
#include "game/services/IAPManager.h"

#include <cstdio>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "engine/core/World.h"
#include "engine/platform/AttributionService.h"
#include "engine/platform/PurchaseService.h"
#include "game/core/DataManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/IapCatalog.h"

namespace game {
namespace {

// Always two decimals, so 5 becomes "5.00".
std::string RevenueText(double revenue) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", revenue);
    return text;
}

const char* PhaseName(IAPManager::Phase phase) {
    switch (phase) {
        case IAPManager::Phase::None: return "none";
        case IAPManager::Phase::Confirming: return "confirming";
        case IAPManager::Phase::WaitingFocus: return "waiting_focus";
    }
    return "none";
}

}  // namespace

// Looked up anew at each call, so a changed world or store is noticed. Null when there is no world
// or it has no store.
engine::PurchaseService* IAPManager::Service() {
    engine::World* world = engine::World::CurrentOrNull();
    return world == nullptr ? nullptr : world->FindService<engine::PurchaseService>();
}

void IAPManager::Subscribe(engine::PurchaseService& service) {
    // Subscribing twice to one store would deliver each answer twice.
    if (subscribedTo_ == &service) return;
    // Dropping the scoped subscriptions ends the connection to an earlier store before the new one
    // is connected.
    subscriptions_.clear();
    subscribedTo_ = &service;
    subscriptions_.push_back(
        service.Purchased.SubscribeScoped([this](const engine::PurchaseRequest& r) { OnPurchased(r); }));
    subscriptions_.push_back(
        service.PurchaseCancelled.SubscribeScoped([this](const engine::PurchaseRequest& r) { OnCancelled(r); }));
}

// True means only that the store took the request; whether it was bought arrives later through the
// events. The checks before Subscribe leave the state as it was.
bool IAPManager::TakeOffer(const std::string& sku, Grant grant) {
    // Also refuses while a paid purchase still waits for focus, as its sku and grant would be
    // overwritten.
    if (phase_ != Phase::None) {
        engine::LogWarning("[IAPManager] \"" + sku + "\" refused: \"" + sku_ + "\" is still in progress");
        return false;
    }
    const IapOffer* offer = IapCatalog::Find(sku);
    if (offer == nullptr) {
        engine::LogError("[IAPManager] no offer \"" + sku + "\" in the catalogue: nothing is asked");
        return false;
    }
    engine::PurchaseService* service = Service();
    if (service == nullptr) {
        engine::LogError("[IAPManager] no store: \"" + sku + "\" cannot be bought");
        return false;
    }
    Subscribe(*service);
    // Set before asking: a store that answers inside Buy finds the offer waiting.
    phase_ = Phase::Confirming;
    sku_ = sku;
    grant_ = std::move(grant);
    if (!service->Buy(engine::PurchaseProduct{offer->sku, offer->title, offer->price, offer->currency,
                                              offer->revenue})) {
        engine::LogError("[IAPManager] the store would not ask for \"" + sku + "\"");
        // Takes back what was set before asking; a phase left at Confirming would refuse each
        // later offer.
        phase_ = Phase::None;
        sku_.clear();
        grant_ = nullptr;
        return false;
    }
    return true;
}

void IAPManager::OnCancelled(const engine::PurchaseRequest& request) {
    // A cancel that arrives after the purchase was confirmed is ignored too, because the phase is
    // then WaitingFocus.
    if (phase_ != Phase::Confirming || request.product.sku != sku_) {
        engine::LogInfo("[IAPManager] a cancel for \"" + request.product.sku + "\" that nothing waits for: ignored");
        return;
    }
    engine::LogInfo("[IAPManager] \"" + sku_ + "\" cancelled: nothing granted");
    phase_ = Phase::None;
    sku_.clear();
    grant_ = nullptr;
}

void IAPManager::OnPurchased(const engine::PurchaseRequest& request) {
    if (phase_ != Phase::Confirming || request.product.sku != sku_) {
        engine::LogWarning("[IAPManager] a purchase of \"" + request.product.sku +
                           "\" that nothing waits for: nothing granted");
        return;
    }
    // Reported on the store's confirmation, without waiting for the grant. A world without the
    // attribution service skips it.
    if (auto* attribution = engine::World::Current().FindService<engine::AttributionService>()) {
        attribution->TrackEvent("af_purchase", std::map<std::string, std::string>{
                                                   {"af_currency", request.product.currency},
                                                   {"af_revenue", RevenueText(request.product.revenue)},
                                                   {"af_quantity", "1"}});
    }
    // Changed before the coroutine starts, so a repeated event for the same sku fails the test
    // above and the grant runs once.
    phase_ = Phase::WaitingFocus;
    StartCoroutine(IECompletePurchase());
}

engine::Routine IAPManager::IECompletePurchase() {
    // Until focus is back the phase stays WaitingFocus and TakeOffer turns other offers away.
    co_await engine::WaitUntil{[this] { return hasFocus_; }};
    // Sku and grant move into locals because the members are cleared below and may already hold
    // the next offer when the grant returns.
    const std::string sku = sku_;
    Grant grant = std::move(grant_);
    grant_ = nullptr;
    // Free before the grant runs: what it shows may offer the next purchase.
    phase_ = Phase::None;
    sku_.clear();
    DataManager& data = DataManager::I();
    // What the grant stores and the count are one commit.
    DataManager::DeferSave oneSave(data);
    // An empty grant counts as not shown. In that case the purchase is neither counted nor listed
    // in taken_, and iapPurchased is not called.
    const bool shown = grant && grant();
    if (!shown) {
        engine::LogError("[IAPManager] the grant of \"" + sku + "\" could not be shown: the offer is not counted");
        co_return;
    }
    engine::LogInfo("Purchase Success");
    data.AddIapPurchased();
    taken_.push_back(sku);
    AnalyticsManager::instance().iapPurchased(sku);
}

nlohmann::ordered_json IAPManager::DumpState() {
    nlohmann::ordered_json j;
    // Exists() is asked before I() so that a dump does not make the data manager; without loaded
    // data the count is 0 and the pack list empty.
    const bool data = DataManager::Exists() && DataManager::I().IsInitialised();
    j["count"] = data ? DataManager::I().totalIapPurchased() : 0;
    // Each member is built whole before it goes in: a reference into an
    // ordered object does not survive the next member's insertion.
    nlohmann::ordered_json taken = nlohmann::ordered_json::array();
    if (Exists()) {
        const IAPManager& iap = I();
        j["pending"] = iap.IsPending() ? nlohmann::ordered_json(iap.sku_) : nlohmann::ordered_json(nullptr);
        j["phase"] = PhaseName(iap.phase_);
        for (const std::string& sku : iap.taken_) taken.push_back(sku);
    } else {
        j["pending"] = nullptr;
        j["phase"] = "none";
    }
    j["taken"] = std::move(taken);
    nlohmann::ordered_json packs = nlohmann::ordered_json::array();
    if (data)
        for (const PendingPack& p : DataManager::I().PendingPacks()) packs.push_back({{"id", p.id}, {"location", p.location}});
    j["packsToCredit"] = std::move(packs);
    nlohmann::ordered_json requests = nlohmann::ordered_json::array();
    // Requests come from the store itself, so they are listed even when no IAPManager exists.
    if (const engine::PurchaseService* service = Service()) {
        for (const engine::PurchaseRequest& r : service->Requests())
            requests.push_back({{"id", r.id},
                                {"sku", r.product.sku},
                                {"price", r.product.price},
                                {"outcome", r.outcome},
                                {"frame", r.frame}});
    }
    j["requests"] = std::move(requests);
    return j;
}

void IAPManager::RegisterDumpSection(engine::World& world) {
    world.Service<engine::StateDump>().AddSection("purchases", [] { return DumpState(); });
}

}  // namespace game
