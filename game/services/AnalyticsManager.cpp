/*
 * Turns game happenings into named analytics events and passes them to the analytics service of
 * the current World. Start-up runs as a coroutine that waits for the service's dependency check
 * and then runs the set-up, which raises IsInit; before that, events and user properties are
 * dropped. The event methods build a parameter list, the text overload of LogEvent wraps its
 * values as typed ones, and the typed overload sends them to the service and then to the sink. A
 * hook object installed in the World routes currency events and story coin values through the same
 * manager.
 */
#include "game/services/AnalyticsManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/ServiceHooks.h"
#include "game/core/TournamentData.h"

namespace game {
namespace {

// Looked up afresh on every use instead of being cached, so no pointer outlives a change of World.
// Null without a World, which callers have to check.
engine::AnalyticsService* Service() {
    engine::World* world = engine::World::CurrentOrNull();
    return world == nullptr ? nullptr : world->FindService<engine::AnalyticsService>();
}

// The text becomes the "level" of the tournament event, so changing it changes the reported data.
// A value outside the listed cases falls through to "Unknown".
const char* RoundName(ETounamentRound round) {
    switch (round) {
        case ETounamentRound::Round_1_16: return "Round_1_16";
        case ETounamentRound::Round_1_8: return "Round_1_8";
        case ETounamentRound::Round_1_4: return "Round_1_4";
        case ETounamentRound::Round_Final: return "Round_Final";
        case ETounamentRound::Completed: return "Completed";
        case ETounamentRound::Lose: return "Lose";
    }
    return "Unknown";
}

// The last line takes whatever is neither text nor integer to be a double; std::get throws for any
// other kind. The integer 12 gives "12" and the double 0.5 gives "0.5".
std::string Text(const engine::AnalyticsValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    if (const auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
    return fmt::format("{}", std::get<double>(value));  // shortest round-trip text, locale-free
}

}  // namespace

// The lookup happens inside the try too, so a throw from it is contained as well. Without a
// service the call is skipped silently.
template <class Call>
void AnalyticsManager::Safely(Call&& call) {
    try {
        if (engine::AnalyticsService* service = Service()) call(*service);
    } catch (...) {
        // A failing service call is swallowed: the game never sees it.
    }
}

// ---------------------------------------------------------------- start-up

void AnalyticsManager::OnStartAnalytics() {
    // Two polling routines must not run side by side. Once the routine has ended, a later call
    // starts a new check, so a failed start can be tried again.
    if (startup_.IsRunning()) return;
    startup_ = StartCoroutine(IEStartAnalytics());
}

engine::Routine AnalyticsManager::IEStartAnalytics() {
    // The wrapper and its defaults table exist with the manager; from here it
    // reads from the World's service.
    remote.ConnectService();
    std::shared_ptr<engine::AnalyticsService::DependencyCheck> task;
    try {
        // A missing service, a null task and an exception all lead to the same null task, which is
        // reported once below.
        if (engine::AnalyticsService* service = Service()) task = service->CheckAndFixDependencies();
    } catch (...) {
        task = nullptr;
    }
    if (task == nullptr) {
        engine::LogError("[AnalyticsManager] Could not resolve all analytics dependencies: no analytics service");
        co_return;
    }
    using State = engine::AnalyticsService::DependencyCheck::State;
    // Polled once before the loop, so a check that is already finished costs no frame.
    State state = task->Poll();
    while (state == State::Running) {
        co_await engine::NextFrame{};
        state = task->Poll();
    }
    // A completed check is not enough: it can also complete with a status other than Available.
    if (state == State::Completed && task->Status() == engine::AnalyticsService::DependencyStatus::Available) {
        InitializeAnalytics();
        co_return;
    }
    // A check that completed without being available is reported as "Unavailable". Any detail
    // follows in brackets, so a faulted check with the detail "x" logs "faulted (x)".
    std::string status = state == State::Faulted     ? "faulted"
                         : state == State::Cancelled ? "cancelled"
                                                     : "Unavailable";
    if (!task->Detail().empty()) status += " (" + task->Detail() + ")";
    engine::LogError("[AnalyticsManager] Could not resolve all analytics dependencies: " + status);
}

void AnalyticsManager::InitializeAnalytics() {
    IsInit = true;  // first: remote reads ask the service from here on
    // Stays empty when there is no World or no Device service; the user id is then still set, to
    // the empty text.
    std::string deviceId;
    if (engine::World* world = engine::World::CurrentOrNull())
        if (auto* device = world->FindService<engine::Device>()) deviceId = device->DeviceId();
    // Each call on its own: one that fails must not keep the others back.
    Safely([](engine::AnalyticsService& s) { s.SetAnalyticsCollectionEnabled(true); });
    Safely([](engine::AnalyticsService& s) {
        s.SetUserProperty(engine::AnalyticsService::kUserPropertySignUpMethod, kSignUpMethod);
    });
    Safely([&](engine::AnalyticsService& s) { s.SetUserId(deviceId); });
    Safely([](engine::AnalyticsService& s) { s.SetSessionTimeoutSeconds(kSessionTimeoutSeconds); });
    Safely([](engine::AnalyticsService& s) { s.LogEvent(engine::AnalyticsService::kEventLogin); });
    // The login event went straight to the service rather than through LogEvent, so the sink has
    // to be told of it here.
    if (sink) {
        try {
            sink(engine::AnalyticsService::kEventLogin, {});
        } catch (...) {
        }
    }
    remote.FetchDataAsync();
    message.OnInit();
    // This passes the gate in OnSetProperty because IsInit was raised at the top.
    OnSetProperty("playDayTotal", DataManager::I().saveData.playedDay_);
    engine::LogInfo("[AnalyticsManager] analytics started");
}

// ---------------------------------------------------------------- sending

void AnalyticsManager::LogEvent(const std::string& name, const Parameters& parameters) {
    // Wraps each value as text and keeps the order. The IsInit check is left to the typed
    // overload, where both paths meet.
    TypedParameters typed;
    typed.reserve(parameters.size());
    for (const auto& [key, value] : parameters) typed.push_back({key, value});
    LogEvent(name, typed);
}

// The service comes first and the sink second. Safely contains a failing service call, so the sink
// sees the event even when the service threw or is absent.
void AnalyticsManager::LogEvent(const std::string& name, const TypedParameters& parameters) {
    if (!IsInit) return;
    Safely([&](engine::AnalyticsService& s) { s.LogEvent(name, parameters); });
    if (!sink) return;
    try {
        // The conversion is inside the try as well, so a throw while building the text cannot
        // reach the caller. It is done only when a sink is set.
        Parameters text;
        text.reserve(parameters.size());
        for (const auto& p : parameters) text.emplace_back(p.name, Text(p.value));
        sink(name, text);
    } catch (...) {
        // The hook fails like the service would: silently.
    }
}

void AnalyticsManager::OnSetProperty(const std::string& key, const std::string& value) {
    if (!IsInit) return;
    Safely([&](engine::AnalyticsService& s) { s.SetUserProperty(key, value); });
}

void AnalyticsManager::videoAds(const std::string& location) {
    if (location.empty()) return;
    // LogEvent does the IsInit check, but the total level is read before that, when the arguments
    // are built.
    LogEvent("videoAds", Parameters{{"location", location}, {"level", std::to_string(GameManager::GetTotalLevel())}});
}

// Empty values are sent as they are rather than left out; the hooks below rely on this for the
// action.
void AnalyticsManager::earn_virtual_currency(const std::string& itemsID, const std::string& value,
                                             const std::string& action, const std::string& location) {
    LogEvent("earn_virtual_currency",
             Parameters{{"action", action}, {"itemsID", itemsID}, {"value", value}, {"location", location}});
}

void AnalyticsManager::spend_virtual_currency(const std::string& itemsID, const std::string& value,
                                              const std::string& action, const std::string& location) {
    LogEvent("spend_virtual_currency",
             Parameters{{"action", action}, {"itemsID", itemsID}, {"value", value}, {"location", location}});
}

void AnalyticsManager::winrate(int level, const std::string& status, const std::string& firstWinCount) {
    // LogEvent would drop the event anyway; checking here first keeps GameManager from being asked
    // before the set-up.
    if (!IsInit) return;
    // Any value other than 0 counts as hard, so 1 and 2 are reported alike.
    const std::string dif = GameManager::I().dif() != 0 ? "hard" : "easy";
    LogEvent("winrate", Parameters{{"level", std::to_string(level)},
                                   {"status", status},
                                   {"dif", dif},
                                   {"firstWinCount", firstWinCount}});
}

void AnalyticsManager::hero_profile(int hero, int heroLevel, const std::string& level) {
    if (!IsInit || GameState::isTutorial()) return;
    const std::string heroLevelText = std::to_string(heroLevel);
    // The hero's number is part of the parameter name: hero 3 at level 7 sends hero_3 = "7" and
    // level_hero = "7".
    LogEvent("hero_profile", Parameters{{"level", level},
                                        {"hero_" + std::to_string(hero), heroLevelText},
                                        {"level_hero", heroLevelText}});
}

void AnalyticsManager::winrateTournament(const std::string& status) {
    if (!IsInit) return;
    LogEvent("winrate_tournament",
             Parameters{{"level", RoundName(DataManager::I().tournamentData.ERoundCurrent())}, {"status", status}});
}

void AnalyticsManager::iapPurchased(const std::string& sku) {
    if (!IsInit) return;
    // Only the level goes out as an integer, the rest as text; the sink sees text for all four.
    // The braces around the level refuse a narrowing conversion at compile time.
    LogEvent("iapPurchased", TypedParameters{{"item_id", sku},
                                             {"dayLogin", std::to_string(DataManager::I().saveData.playedDay_)},
                                             {"hero_id", std::to_string(GameManager::I().player())},
                                             {"level", std::int64_t{GameManager::GetTotalLevel()}}});
}

namespace {

// Holds no state: each call fetches the manager again, so an installed hook keeps no pointer to
// it. Currency events from here carry an empty action.
class AnalyticsThroughTheManager final : public AnalyticsHooks {
public:
    void EarnCurrency(const std::string& item, int amount, const std::string& location) override {
        AnalyticsManager::instance().earn_virtual_currency(item, std::to_string(amount), "", location);
    }
    void SpendCurrency(const std::string& item, int amount, const std::string& location) override {
        AnalyticsManager::instance().spend_virtual_currency(item, std::to_string(amount), "", location);
    }
    StoryCoins StoryCoinValues() const override {
        const RemoteConfig& remote = AnalyticsManager::instance().remote;
        // The values are matched to the fields of StoryCoins by position, so their order here must
        // follow that struct.
        return {remote.base_CoinWin(), remote.base_CoinMapWin(), remote.xCoin_Win()};
    }
};

}  // namespace

// Repeated calls are harmless, since hooks already present in the World stay. A replacement
// therefore has to be installed before this runs.
void AnalyticsManager::InstallCoreHooks(engine::World& world) {
    if (AnalyticsHooks::Installed(world) == nullptr)
        AnalyticsHooks::Install(world, std::make_unique<AnalyticsThroughTheManager>());
}

void AnalyticsManager::Awake() { InstallCoreHooks(world()); }

void AnalyticsManager::tutorial_begin() { LogEvent("tutorial_begin"); }
void AnalyticsManager::tutorial_complete() { LogEvent("tutorial_complete"); }

}  // namespace game
