#pragma once
// What the data at the bottom needs of the services above it: analytics'
// currency events and the story rewards' remote values, and the timers'
// device notices. core owns these seams so that it includes nothing of the
// services; the services implement them and install them per World (at the
// game's registration, and when their manager wakes, so a test World that
// makes a manager is served by it). With none installed nothing is sent and
// the remote values are the built-in ones, which is what the services give
// before they have started.
#include <memory>
#include <string>

#include "engine/serial/DateTime.h"

namespace engine {
class World;
}

namespace game {

class AnalyticsHooks {
public:
    virtual ~AnalyticsHooks() = default;

    virtual void EarnCurrency(const std::string& item, int amount, const std::string& location) = 0;
    virtual void SpendCurrency(const std::string& item, int amount, const std::string& location) = 0;

    // A story win's coins: base + per chapter * chapter + per level * level overall.
    struct StoryCoins {
        int base = 0;
        int perChapter = 0;
        int perLevel = 0;
    };
    [[nodiscard]] virtual StoryCoins StoryCoinValues() const = 0;

    // The current World's; one that sends nothing and reads the built-in values when none is installed.
    [[nodiscard]] static AnalyticsHooks& Current();
    static void Install(engine::World& world, std::unique_ptr<AnalyticsHooks> hooks);
    [[nodiscard]] static AnalyticsHooks* Installed(engine::World& world);
};

class NoticeHooks {
public:
    virtual ~NoticeHooks() = default;

    // A timer notice as every timed feature sends it (see SendTimerNotice).
    virtual void SendTimerNotice(int id, const std::string& title, const std::string& body,
                                 engine::DateTime delivery) = 0;
    virtual void CancelNotice(int id) = 0;

    // The current World's; one that does nothing when none is installed.
    [[nodiscard]] static NoticeHooks& Current();
    static void Install(engine::World& world, std::unique_ptr<NoticeHooks> hooks);
    [[nodiscard]] static NoticeHooks* Installed(engine::World& world);
};

}  // namespace game
