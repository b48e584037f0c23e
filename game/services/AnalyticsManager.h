#pragma once
// The game's component around the analytics service. Nothing is sent before
// it is initialised, and no failure of the service ever reaches a caller.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/AnalyticsService.h"
#include "engine/routine/Routine.h"
#include "game/core/SingletonMono.h"
#include "game/services/MessagingHelper.h"
#include "game/services/RemoteConfig.h"

namespace game {

class AnalyticsManager : public SingletonMono<AnalyticsManager> {
public:
    // Parameters in the order sent, as text.
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    // Parameters in the order sent, with their kinds (text, integer, floating).
    using TypedParameters = std::vector<engine::AnalyticsParameter>;

    static constexpr const char* kSignUpMethod = "Google";
    static constexpr std::int64_t kSessionTimeoutSeconds = 30 * 60;

    static AnalyticsManager& instance() { return I(); }

    // Set at the start of the set-up; gates every send and every remote read.
    bool IsInit = false;
    RemoteConfig remote;
    MessagingHelper message;
    // A test hook that sees every event sent, parameters in their text form
    // (the World's analytics service gets them too, with their kinds).
    std::function<void(const std::string& name, const Parameters& parameters)> sink;

    // The start-up routine, started by the boot chain: connects the remote
    // configuration, polls the service's dependency check once a frame and
    // runs the set-up when the service is available.
    void OnStartAnalytics();
    // The set-up (run by the start-up routine when the service is available).
    void InitializeAnalytics();
    [[nodiscard]] bool StartupRunning() const { return startup_.IsRunning(); }

    void LogEvent(const std::string& name, const Parameters& parameters = {});
    void LogEvent(const std::string& name, const TypedParameters& parameters);
    void OnSetProperty(const std::string& key, const std::string& value);
    void OnSetProperty(const std::string& key, int value) { OnSetProperty(key, std::to_string(value)); }

    // Before a rewarded video; nothing is sent for an empty location.
    void videoAds(const std::string& location);
    void earn_virtual_currency(const std::string& itemsID, const std::string& value, const std::string& action,
                               const std::string& location);
    void spend_virtual_currency(const std::string& itemsID, const std::string& value, const std::string& action,
                                const std::string& location);
    // A story fight's end: `level` is the story position played, `status` "win" or "lose".
    void winrate(int level, const std::string& status, const std::string& firstWinCount);
    // A hero's level at a story win; nothing while the tutorial runs.
    void hero_profile(int hero, int heroLevel, const std::string& level);
    // A tournament fight's end in the current round: `status` "win" or "lose".
    void winrateTournament(const std::string& status);
    // A real-money offer taken.
    void iapPurchased(const std::string& sku);
    void tutorial_begin();
    void tutorial_complete();

    // Hands the currency events and the story rewards' remote values of the
    // data below to this manager (made on demand) in `world`, unless
    // something already serves them there.
    static void InstallCoreHooks(engine::World& world);

protected:
    void Awake() override;

private:
    engine::Routine IEStartAnalytics();
    // Runs one call into the service (when there is one), swallowing its failures.
    template <class Call>
    void Safely(Call&& call);

    engine::RoutineHandle startup_;
};

}  // namespace game
