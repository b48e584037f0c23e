#include "game/core/Schedules.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/serial/Format.h"
#include "engine/serial/StableHash.h"
#include "game/core/CurrentUser.h"
#include "game/core/DateTimeHelper.h"
#include "game/core/ServiceHooks.h"
#include "game/core/TrueTime.h"

namespace game {
namespace {

using engine::TimeSpan;

// Reset notices fall on the device's own clock, not the game clock: the
// device delivers them.
void SendResetNotice(int id, const char* title, const char* body, TimeSpan after) {
    SendTimerNotice(id, title, body, DateTimeHelper::GetTimeNow() + after);
}

// Hours counted over days: 2 days and 3 hours give 51.
std::int64_t WholeHours(TimeSpan span) { return span.Ticks() / TimeSpan::TicksPerHour; }

}  // namespace

void SendTimerNotice(int id, const std::string& title, const std::string& body, engine::DateTime delivery) {
    NoticeHooks::Current().SendTimerNotice(id, title, body, delivery);
}

int TextNoticeId(std::string_view text) { return static_cast<int>(engine::StableHash32(text) & 0x7FFF'FFFFu); }

std::string WholeHoursClockText(TimeSpan span) {
    span = std::max(span, TimeSpan::Zero());
    return engine::Format("{0:00}:{1:00}:{2:00}", WholeHours(span), span.Minutes(), span.Seconds());
}

std::optional<engine::DateTime> ParseStoredTicks(const char* text) {
    if (text == nullptr) return std::nullopt;
    const char* end = text + std::strlen(text);
    std::int64_t ticks = 0;
    const auto [last, error] = std::from_chars(text, end, ticks);
    if (error != std::errc() || last != end || last == text) return std::nullopt;
    return engine::DateTime::FromTicks(ticks, engine::DateTimeKind::Local);
}

void WriteStoredTime(pugi::xml_node element, const char* name, const std::optional<engine::DateTime>& value) {
    if (value) element.append_attribute(name).set_value(std::to_string(value->Ticks()).c_str());
}

bool ReadStoredTime(pugi::xml_node element, const char* name, std::optional<engine::DateTime>& value) {
    const pugi::xml_attribute attribute = element.attribute(name);
    if (!attribute) {
        value.reset();
        return true;
    }
    const std::optional<engine::DateTime> parsed = ParseStoredTicks(attribute.value());
    if (!parsed) return false;
    value = parsed;
    return true;
}

// ---------------------------------------------------------------- TimedSchedule

TimedSchedule::TimedSchedule(CurrentUser& owner, const char* id, TimeSpan period, const char* element,
                             StartRule rule)
    : user(owner), delay(period), elementName_(element), startRule_(rule) {
    uniqueID = id;
}

std::optional<ScheduledTask::NextCall> TimedSchedule::OnStart(engine::DateTime now) {
    if (ExpiredTime) return NextCall{*ExpiredTime, [this] { OnPeriodEnd(); }};
    switch (startRule_) {
        case StartRule::StartsPeriod:
            ExpiredTime = now + delay;
            user.Save();
            break;
        case StartRule::SavesWhenIdle:
            user.Save();
            break;
        case StartRule::QuietWhenIdle:
            break;
    }
    return std::nullopt;
}

void TimedSchedule::Serialize(pugi::xml_node element) const { WriteStoredTime(element, "time", ExpiredTime); }

bool TimedSchedule::Deserialize(pugi::xml_node element) { return ReadStoredTime(element, "time", ExpiredTime); }

bool TimedSchedule::IsCounDown() const {
    return TrueTime::IsKnown() && ExpiredTime && *ExpiredTime >= TrueTime::Now();
}

void TimedSchedule::OnResetTimer() {
    if (IsCounDown()) return;
    if (!TrueTime::IsKnown()) {
        // A period measured on a clock that has no time yet would be meaningless.
        engine::LogWarning("[" + uniqueID + "] restart refused: the game clock has no time yet");
        return;
    }
    BeforeRestart();
    ExpiredTime = TrueTime::Now() + delay;
    user.Save();
    AfterRestart();
}

void TimedSchedule::OnPeriodEnd() {
    // Cleared, not kept: a kept end would make the free coins, free gems and
    // online gift count down once and never again. And saved at once: left
    // to some later save, a launch that saves nothing would read the passed
    // period again next time, and the self-starting ones would never restart.
    if (ExpiredTime && TrueTime::IsKnown() && *ExpiredTime <= TrueTime::Now()) {
        ExpiredTime.reset();
        user.Save();
    }
    TrueTime::Unschedule(*this);
}

std::string TimedSchedule::CountdownText(Countdown layout) const {
    if (!TrueTime::IsKnown() || !ExpiredTime) return "...";
    // Past the end every part shows zero, never a negative count.
    const TimeSpan span = std::max(*ExpiredTime - TrueTime::Now(), TimeSpan::Zero());
    switch (layout) {
        case Countdown::WholeHoursClock:
            if (!IsCounDown()) return "Timeup";
            return WholeHoursClockText(span);
        case Countdown::DaysHoursMinutes:
            if (!IsCounDown()) return "Timeup";
            return engine::Format("{0:0}D {1:00}H {2:00}M", span.Days(), span.Hours(), span.Minutes());
        case Countdown::HoursClock:
            return engine::Format("{0:00}:{1:00}:{2:00}", span.Hours(), span.Minutes(), span.Seconds());
        case Countdown::HoursLetters:
            return engine::Format("{0:00}H {1:00}M {2:00}S", span.Hours(), span.Minutes(), span.Seconds());
        case Countdown::HoursMinutes:
            return engine::Format("{0:00}:{1:00}", span.Hours(), span.Minutes());
    }
    return "...";
}

// ---------------------------------------------------------------- the schedules

using Rule = TimedSchedule::StartRule;

FreeCoinSchedule::FreeCoinSchedule(CurrentUser& owner)
    : TimedSchedule(owner, "FreeCoinSchedule", TimeSpan(6, 0, 0), kElement, Rule::StartsPeriod) {}

FreeCoinVideoSchedule::FreeCoinVideoSchedule(CurrentUser& owner)
    : TimedSchedule(owner, "FreeCoinVideoSchedule", TimeSpan(3, 0, 0), kElement, Rule::SavesWhenIdle) {}

FreeGemSchedule::FreeGemSchedule(CurrentUser& owner)
    : TimedSchedule(owner, "FreeGemSchedule", TimeSpan(6, 0, 0), kElement, Rule::StartsPeriod) {}

FreeGemVideoSchedule::FreeGemVideoSchedule(CurrentUser& owner)
    : TimedSchedule(owner, "FreeGemVideoSchedule", TimeSpan(3, 0, 0), kElement, Rule::SavesWhenIdle) {}

FreeSpinVideoSchedule::FreeSpinVideoSchedule(CurrentUser& owner)
    : TimedSchedule(owner, "FreeSpinVideoSchedule", TimeSpan(0, 1, 0), kElement, Rule::SavesWhenIdle) {}

CommonChestSchedule::CommonChestSchedule(CurrentUser& owner)
    : TimedSchedule(owner, "CommonChestSchedule", TimeSpan(1, 0, 0, 0), kElement, Rule::SavesWhenIdle) {}

// Delivered when the chest is free again, at the end of its one-day wait; the
// text says just that (a free chest stays free until taken, so there is no
// hour to count down).
void CommonChestSchedule::AfterRestart() {
    SendResetNotice(9, "Common Chest FREE!", kNoticeBody, delay);
}

EpicChestSchedule::EpicChestSchedule(CurrentUser& owner)
    : TimedSchedule(owner, "EpicChestSchedule", TimeSpan(3, 0, 0, 0), kElement, Rule::StartsPeriod) {}

// Like the common chest's: at the end of the three-day wait, when it is free.
void EpicChestSchedule::AfterRestart() { SendResetNotice(8, "Epic Chest FREE!", kNoticeBody, delay); }

OnedaySchedule::OnedaySchedule(CurrentUser& owner)
    : TimedSchedule(owner, "OnedaySchedule", TimeSpan(1, 0, 0, 0), kElement, Rule::StartsPeriod) {}

OnlineRewardSchedule::OnlineRewardSchedule(CurrentUser& owner)
    : TimedSchedule(owner, "OnlineRewardSchedule", TimeSpan(0, 0, 30), kElement, Rule::StartsPeriod) {}

SaleHeroSchedule::SaleHeroSchedule(CurrentUser& owner)
    : TimedSchedule(owner, "SaleHeroSchedule", TimeSpan(1, 0, 0, 0), kElement, Rule::QuietWhenIdle) {}

X2SuperSaleSchedule::X2SuperSaleSchedule(CurrentUser& owner)
    : TimedSchedule(owner, "X2SuperSaleSchedule", TimeSpan(1, 0, 0, 0), kElement, Rule::SavesWhenIdle) {}

void X2SuperSaleSchedule::BeforeRestart() { engine::PlayerPrefs::SetInt(kStockKey, kStockPerWindow); }

void X2SuperSaleSchedule::AfterRestart() {
    static constexpr const char* kGemsBody = "You've got 1 hour to buy gems x2";
    static constexpr const char* kCoinsBody = "You've got 2 hour to buy coins x2";
    SendResetNotice(TextNoticeId(kGemsBody), "Super Offer!", kGemsBody, TimeSpan(23, 0, 0));
    SendResetNotice(TextNoticeId(kCoinsBody), "Super Offer!", kCoinsBody, TimeSpan(22, 0, 0));
}

}  // namespace game
