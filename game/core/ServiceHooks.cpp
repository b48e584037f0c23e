/*
 * Gives the currency, story-coin and timer-notice calls a target whether or not a service is
 * installed. Install puts the implementation into a Slot held by the given World. Current looks in
 * the current World's Slot through InstalledIn and falls back to a do-nothing object, so callers
 * need no null check, while Installed reports the absence as null.
 */
#include "game/core/ServiceHooks.h"

#include "engine/core/World.h"
#include "game/core/RemoteValues.h"

namespace game {
namespace {

class NoAnalytics final : public AnalyticsHooks {
public:
    void EarnCurrency(const std::string&, int, const std::string&) override {}
    void SpendCurrency(const std::string&, int, const std::string&) override {}
    StoryCoins StoryCoinValues() const override {
        return {static_cast<int>(RemoteValue::BASE_COIN_WIN), static_cast<int>(RemoteValue::BASE_COINMAP_WIN),
                static_cast<int>(RemoteValue::BASE_COINLEVEL_WIN)};
    }
};

class NoNotices final : public NoticeHooks {
public:
    void SendTimerNotice(int, const std::string&, const std::string&, engine::DateTime) override {}
    void CancelNotice(int) override {}
};

// One World service per seam, holding what the services installed.
template <class Hooks>
struct Slot {
    std::unique_ptr<Hooks> hooks;
};

// Null covers three cases: no World, no Slot in it, or a Slot holding no hooks.
template <class Hooks>
Hooks* InstalledIn(engine::World* world) {
    Slot<Hooks>* slot = world != nullptr ? world->FindService<Slot<Hooks>>() : nullptr;
    return slot != nullptr ? slot->hooks.get() : nullptr;
}

template <class Hooks, class None>
Hooks& CurrentOr() {
    // One fallback per seam serves all Worlds, which works because it keeps no state.
    static None none;
    Hooks* hooks = InstalledIn<Hooks>(engine::World::CurrentOrNull());
    return hooks != nullptr ? *hooks : none;
}

}  // namespace

AnalyticsHooks& AnalyticsHooks::Current() { return CurrentOr<AnalyticsHooks, NoAnalytics>(); }
AnalyticsHooks* AnalyticsHooks::Installed(engine::World& world) { return InstalledIn<AnalyticsHooks>(&world); }
void AnalyticsHooks::Install(engine::World& world, std::unique_ptr<AnalyticsHooks> hooks) {
    // A second Install destroys the earlier hooks, so a reference taken from Current must not be
    // kept across it.
    world.Service<Slot<AnalyticsHooks>>().hooks = std::move(hooks);
}

NoticeHooks& NoticeHooks::Current() { return CurrentOr<NoticeHooks, NoNotices>(); }
NoticeHooks* NoticeHooks::Installed(engine::World& world) { return InstalledIn<NoticeHooks>(&world); }
void NoticeHooks::Install(engine::World& world, std::unique_ptr<NoticeHooks> hooks) {
    world.Service<Slot<NoticeHooks>>().hooks = std::move(hooks);
}

}  // namespace game
