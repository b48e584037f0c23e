#include "game/core/LifeSystemTask.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/CurrentUser.h"
#include "game/core/DataManager.h"
#include "game/core/Schedules.h"
#include "game/core/ServiceHooks.h"
#include "game/core/TrueTime.h"

namespace game {
namespace {

using engine::DateTime;
using engine::TimeSpan;

// Open screens refresh their energy figures on the data store's change event.
void TellScreens() {
    if (DataManager::Exists()) {
        DataManager& data = DataManager::I();
        if (data.OnItemChange.Count() > 0) data.OnItemChange.Raise();
    }
}

std::string NoticeTitle() {
    if (const engine::World* world = engine::World::CurrentOrNull())
        if (const auto* device = world->FindService<engine::Device>()) return device->ProductName();
    return "Brawl";
}

int SaturatingAdd(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                       std::numeric_limits<int>::max()));
}

}  // namespace

LifeSystemTask::LifeSystemTask(CurrentUser& owner) : user(owner) { uniqueID = kUniqueID; }

int LifeSystemTask::LifeCurrent() { return engine::PlayerPrefs::GetInt(kCountKey, kFirstLaunchCount); }

void LifeSystemTask::SetLifeCurrent(int value) { engine::PlayerPrefs::SetInt(kCountKey, value); }

LifeSystemTask* LifeSystemTask::Installed() {
    const std::shared_ptr<CurrentUser> user = CurrentUser::main();
    return user ? &user->lifeSystem : nullptr;
}

void LifeSystemTask::AddLifeToInstalled(int amount) {
    if (LifeSystemTask* task = Installed()) {
        task->AddLife(amount);
        return;
    }
    engine::LogWarning("[LifeSystemTask] no profile installed: energy credited to the count only");
    SetLifeCurrent(SaturatingAdd(LifeCurrent(), amount));
    TellScreens();
}

std::optional<ScheduledTask::NextCall> LifeSystemTask::OnStart(DateTime now) {
    cooldownTime = TimeSpan(0, 3, 0);
    auto tick = [this] { OnEnergyTick(); };
    if (LifeCurrent() >= kRegenerationCap) {
        // Whatever the last run left on the device, there is nothing to announce.
        UpdateNotification();
        return NextCall{now + TimeSpan(0, 0, 1), tick};
    }
    if (unlimitedLivesEnd) return NextCall{*unlimitedLivesEnd, tick};
    if (!nextLifeTime) {
        nextLifeTime = now + cooldownTime;
        user.Save();
    }
    UpdateNotification();
    return NextCall{*nextLifeTime, tick};
}

void LifeSystemTask::Serialize(pugi::xml_node element) const {
    WriteStoredTime(element, "time", nextLifeTime);
    WriteStoredTime(element, "unlimited", unlimitedLivesEnd);
}

bool LifeSystemTask::Deserialize(pugi::xml_node element) {
    return ReadStoredTime(element, "time", nextLifeTime) && ReadStoredTime(element, "unlimited", unlimitedLivesEnd);
}

void LifeSystemTask::NextTickIn(float seconds) {
    SetNextCall([this] { OnEnergyTick(); }, seconds);
}

void LifeSystemTask::NextTickAt(DateTime time) {
    SetNextCall([this] { OnEnergyTick(); }, time);
}

void LifeSystemTask::OnEnergyTick() {
    // A replaced profile's task must not keep crediting the count.
    if (CurrentUser::main().get() != &user) {
        TrueTime::Unschedule(*this);
        return;
    }
    const DateTime now = TrueTime::Now();
    if (unlimitedLivesEnd) {
        if (*unlimitedLivesEnd <= now) {
            unlimitedLivesEnd.reset();
            NextTickIn(1.0f);
        } else {
            NextTickAt(*unlimitedLivesEnd);
            UpdateNotification();
        }
        user.Save();
        return;
    }
    const int count = LifeCurrent();
    if (count >= kRegenerationCap) {
        if (nextLifeTime) {
            // Just full (by a refill): the notice goes with the due unit.
            nextLifeTime.reset();
            UpdateNotification();
        }
        NextTickIn(1.0f);
        return;
    }
    if (nextLifeTime) {
        // One unit for every full cooldown that has passed since the stored
        // due time (the current one included), up to the cap. The due time
        // advances from its stored value, so the part of a cooldown already
        // waited carries over. A clock that moved back (due time still ahead)
        // grants nothing and leaves the stored time as it is.
        if (*nextLifeTime < now) {
            const std::int64_t cooldown = std::max<std::int64_t>(cooldownTime.Ticks(), 1);
            const std::int64_t late = (now - *nextLifeTime).Ticks();
            const std::int64_t due = late / cooldown + (late % cooldown != 0 ? 1 : 0);
            const int gained = static_cast<int>(std::min<std::int64_t>(due, std::int64_t{kRegenerationCap} - count));
            nextLifeTime = *nextLifeTime + TimeSpan(cooldown * gained);
            SetLifeCurrent(count + gained);
        }
        if (LifeCurrent() >= kRegenerationCap) nextLifeTime.reset();
        UpdateNotification();
        TellScreens();
    } else {
        nextLifeTime = now + cooldownTime;
        UpdateNotification();
    }
    if (nextLifeTime) {
        NextTickAt(*nextLifeTime);
        user.Save();
    } else {
        NextTickIn(1.0f);
    }
}

void LifeSystemTask::AddLife(int amount) {
    if (TrueTime::IsKnown() && unlimitedLivesEnd) return;
    SetLifeCurrent(SaturatingAdd(LifeCurrent(), amount));
    user.Save();
    TellScreens();
    UpdateNotification();
}

bool LifeSystemTask::IsFull() const { return !nextLifeTime || LifeCurrent() >= kRegenerationCap; }

std::string LifeSystemTask::GetTimer() const {
    TimeSpan span = cooldownTime;
    const bool known = TrueTime::IsKnown();
    if (known && unlimitedLivesEnd && *unlimitedLivesEnd > TrueTime::Now()) {
        span = *unlimitedLivesEnd - TrueTime::Now();
    } else {
        if (!known || !nextLifeTime) return "...";
        if (LifeCurrent() < kRegenerationCap && *nextLifeTime > TrueTime::Now()) span = *nextLifeTime - TrueTime::Now();
    }
    return WholeHoursClockText(span);
}

void LifeSystemTask::UpdateNotification() {
    engine::LogInfo(kLogLine);
    // Handed over even before the manager is ready: it keeps such calls in
    // order and runs them once it is. Skipping them would lose the cancel of
    // a start whose catch-up fills the count, and nothing would cancel the
    // stale notice of the last run afterwards.
    NoticeHooks& notices = NoticeHooks::Current();
    const int id = TextNoticeId(kFullNoticeBody);
    const int count = LifeCurrent();
    // Nothing left to announce once the count is at the cap (a refill past it
    // would otherwise ask for a moment already gone).
    if (unlimitedLivesEnd || !nextLifeTime || count >= kRegenerationCap) {
        notices.CancelNotice(id);
        return;
    }
    const std::int64_t units = static_cast<std::int64_t>(kRegenerationCap - 1) - count;
    const DateTime delivery = *nextLifeTime + TimeSpan(cooldownTime.Ticks() * units);
    SendTimerNotice(id, NoticeTitle(), kFullNoticeBody, delivery);
}

}  // namespace game
