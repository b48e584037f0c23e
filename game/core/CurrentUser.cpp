/*
 * Creates, installs, stores and reads the player profile, and hands its timed tasks to the clock.
 * A profile reaches the clock in two ways: SetMain registers the tasks of the profile it installs,
 * and TryDeserialize registers those of a profile it has read completely. Both go through Share,
 * which needs a profile owned by a shared pointer. Writing and reading use the same element names,
 * taken from the task classes, so an element added to one order has to be added to the other.
 */
#include "game/core/CurrentUser.h"

#include <array>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "game/core/TrueTime.h"
#include "game/core/UserUtils.h"

namespace game {
namespace {

// The installed profile of one World.
struct MainProfile {
    std::shared_ptr<CurrentUser> user;
};

// The fallback covers three cases: no current World, a World without a Device service, and a
// device whose identifier is empty.
std::string DeviceIdentifier() {
    if (const engine::World* world = engine::World::CurrentOrNull()) {
        if (const auto* device = world->FindService<engine::Device>()) {
            if (!device->DeviceId().empty()) return device->DeviceId();
        }
    }
    return CurrentUser::kUnknownDevice;
}

struct NamedTask {
    const char* element;
    ScheduledTask* task;
};

struct WrittenTask {
    const char* element;
    const ScheduledTask* task;
};

// Children of the root, in writing order.
std::array<WrittenTask, 12> WritingOrder(const CurrentUser& u) {
    // The array size is part of the return type, so a new task needs the 12 changed here, in
    // ReadingOrder and in TryDeserialize. A task left out is silently not stored.
    return {{{LifeSystemTask::kElement, &u.lifeSystem},
             {CurrentUser::Str_onlineReward_Element, &u.onlineRewardSchedule},
             {CurrentUser::Str_freeCoinSchedule_Element, &u._freeCoinSchedule},
             {CurrentUser::Str_freeCoinVideoSchedule_Element, &u._freeCoinVideoSchedule},
             {CurrentUser::Str_freeGemSchedule_Element, &u._freeGemSchedule},
             {CurrentUser::Str_freeGemVideoSchedule_Element, &u._freeGemVideoSchedule},
             {CurrentUser::Str_CommonChestSchedule_Element, &u._CommonChestSchedule},
             {CurrentUser::Str_EpicChestSchedule_Element, &u._EpicChestSchedule},
             {CurrentUser::Str_FreeSpinVideoSchedule, &u._FreeSpinVideoSchedule},
             {CurrentUser::Str_OnedaySchedule_Element, &u._OnedaySchedule},
             {CurrentUser::Str_X2SuperSaleSchedule, &u._X2SuperSaleSchedule},
             {CurrentUser::Str_HeroSaleSchedule, &u._SaleHeroSchedule}}};
}

// Reading order, which is also the order the read tasks are registered in.
std::array<NamedTask, 12> ReadingOrder(CurrentUser& u) {
    // The one-day task comes before the free-spin task here and after it in the written text. That
    // does no harm to reading, because elements are found by name and not by position.
    return {{{LifeSystemTask::kElement, &u.lifeSystem},
             {CurrentUser::Str_onlineReward_Element, &u.onlineRewardSchedule},
             {CurrentUser::Str_freeCoinSchedule_Element, &u._freeCoinSchedule},
             {CurrentUser::Str_freeCoinVideoSchedule_Element, &u._freeCoinVideoSchedule},
             {CurrentUser::Str_freeGemSchedule_Element, &u._freeGemSchedule},
             {CurrentUser::Str_freeGemVideoSchedule_Element, &u._freeGemVideoSchedule},
             {CurrentUser::Str_CommonChestSchedule_Element, &u._CommonChestSchedule},
             {CurrentUser::Str_EpicChestSchedule_Element, &u._EpicChestSchedule},
             {CurrentUser::Str_OnedaySchedule_Element, &u._OnedaySchedule},
             {CurrentUser::Str_FreeSpinVideoSchedule, &u._FreeSpinVideoSchedule},
             {CurrentUser::Str_X2SuperSaleSchedule, &u._X2SuperSaleSchedule},
             {CurrentUser::Str_HeroSaleSchedule, &u._SaleHeroSchedule}}};
}

}  // namespace

CurrentUser::CurrentUser() : hardwareID(DeviceIdentifier()) {}

std::shared_ptr<CurrentUser> CurrentUser::New() { return std::make_shared<CurrentUser>(); }

std::shared_ptr<CurrentUser> CurrentUser::main() { return engine::World::Current().Service<MainProfile>().user; }

void CurrentUser::SetMain(std::shared_ptr<CurrentUser> user) {
    // Installed before the tasks are registered, so that code run by a starting task already finds
    // this profile through main(). A null user clears the installed profile and registers nothing.
    engine::World::Current().Service<MainProfile>().user = user;
    if (user) user->Initialize();
}

void CurrentUser::Initialize() {
    // Here the energy task is registered last, whereas a profile read from text registers it
    // first.
    ScheduledTask* const order[] = {&onlineRewardSchedule, &_freeCoinSchedule,    &_freeCoinVideoSchedule,
                                    &_freeGemSchedule,     &_freeGemVideoSchedule, &_CommonChestSchedule,
                                    &_EpicChestSchedule,   &_OnedaySchedule,       &_FreeSpinVideoSchedule,
                                    &_X2SuperSaleSchedule, &_SaleHeroSchedule,     &lifeSystem};
    for (ScheduledTask* task : order) TrueTime::Schedule(Share(*task));
}

std::shared_ptr<ScheduledTask> CurrentUser::Share(ScheduledTask& task) {
    // The lock comes back empty when no shared pointer owns the profile, for example one made on
    // the stack. It is also empty inside the constructor, so tasks cannot be shared from there.
    std::shared_ptr<CurrentUser> self = weak_from_this().lock();
    if (!self) {
        engine::LogError("[CurrentUser] a profile not made by New() cannot hand its tasks to the clock");
        return nullptr;
    }
    // The aliasing constructor: the result points at the task but counts as an owner of the whole
    // profile. No separate delete ever runs on the member.
    return std::shared_ptr<ScheduledTask>(std::move(self), &task);
}

void CurrentUser::Save() const { UserUtils::WriteProfileOnDevice(*this); }

void CurrentUser::Serialize(pugi::xml_document& document) const {
    document.reset();
    pugi::xml_node root = document.append_child(kRootElement);
    // Left out when unset; the reader takes a missing attribute as no value, while an empty or
    // malformed one could fail the whole read.
    if (lastSave) root.append_attribute("lastSave").set_value(std::to_string(lastSave->Ticks()).c_str());
    root.append_attribute("id").set_value(userID.c_str());
    root.append_attribute("device").set_value(hardwareID.c_str());
    root.append_attribute("name").set_value(name.c_str());
    for (const WrittenTask& entry : WritingOrder(*this)) entry.task->Serialize(root.append_child(entry.element));
}

std::shared_ptr<CurrentUser> CurrentUser::Deserialize(pugi::xml_node root) {
    std::string error;
    // A profile that was read is already registered with the clock; the fallback from New() is
    // not. The reason for a failure is dropped here.
    if (std::shared_ptr<CurrentUser> user = TryDeserialize(root, &error)) return user;
    return New();
}

std::shared_ptr<CurrentUser> CurrentUser::TryDeserialize(pugi::xml_node root, std::string* error) {
    auto fail = [error](std::string reason) -> std::shared_ptr<CurrentUser> {
        if (error != nullptr) *error = std::move(reason);
        return nullptr;
    };
    if (!root) return fail("no root element");
    std::shared_ptr<CurrentUser> user = New();
    if (const pugi::xml_attribute attribute = root.attribute("lastSave")) {
        user->lastSave = ParseStoredTicks(attribute.value());
        if (!user->lastSave) return fail("\"lastSave\" is not a tick count");
    }
    // A missing attribute keeps what New() set, so a text without "device" takes this device's
    // identifier.
    if (const pugi::xml_attribute attribute = root.attribute("name")) user->name = attribute.value();
    if (const pugi::xml_attribute attribute = root.attribute("id")) user->userID = attribute.value();
    if (const pugi::xml_attribute attribute = root.attribute("device")) user->hardwareID = attribute.value();

    const std::array<NamedTask, 12> order = ReadingOrder(*user);
    for (const NamedTask& entry : order) {
        // Unlike the attributes, every task element is required: one missing or bad element
        // rejects the whole profile, and the half-filled object is released on return.
        const pugi::xml_node element = root.child(entry.element);
        if (!element) return fail(std::string("element \"") + entry.element + "\" is missing");
        if (!entry.task->Deserialize(element)) return fail(std::string("element \"") + entry.element + "\" has a bad value");
    }
    // Registered only once the whole text has been read, so that a profile that
    // turns out unreadable never reaches the clock, and the saves its tasks make
    // when they start write a complete profile.
    for (const NamedTask& entry : order) TrueTime::Schedule(user->Share(*entry.task));
    return user;
}

}  // namespace game
