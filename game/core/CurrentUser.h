#pragma once
// The player profile: the timed tasks of the game (the eleven schedules and
// the energy task) and a few identity fields, stored as one XML text with a
// checksum beside it (UserUtils).
//
// The profile owns its tasks as members; the clock refers to them through
// shared pointers that share the profile's ownership, so a replaced profile
// stays alive exactly as long as the clock still holds one of its tasks and
// nothing ever dangles. Make profiles with New() (or Deserialize).
//
// The installed profile, main(), belongs to the current World.
#include <memory>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "engine/serial/DateTime.h"
#include "game/core/LifeSystemTask.h"
#include "game/core/Schedules.h"
#include "game/core/User.h"

namespace game {

class CurrentUser : public User, public std::enable_shared_from_this<CurrentUser> {
public:
    static constexpr const char* kRootElement = "user";
    static constexpr const char* Str_onlineReward_Element = OnlineRewardSchedule::kElement;
    static constexpr const char* Str_freeCoinSchedule_Element = FreeCoinSchedule::kElement;
    static constexpr const char* Str_freeCoinVideoSchedule_Element = FreeCoinVideoSchedule::kElement;
    static constexpr const char* Str_freeGemSchedule_Element = FreeGemSchedule::kElement;
    static constexpr const char* Str_freeGemVideoSchedule_Element = FreeGemVideoSchedule::kElement;
    static constexpr const char* Str_CommonChestSchedule_Element = CommonChestSchedule::kElement;
    static constexpr const char* Str_EpicChestSchedule_Element = EpicChestSchedule::kElement;
    static constexpr const char* Str_OnedaySchedule_Element = OnedaySchedule::kElement;
    static constexpr const char* Str_FreeSpinVideoSchedule = FreeSpinVideoSchedule::kElement;
    static constexpr const char* Str_X2SuperSaleSchedule = X2SuperSaleSchedule::kElement;
    static constexpr const char* Str_HeroSaleSchedule = SaleHeroSchedule::kElement;
    // Used for hardwareID when the World has no device.
    static constexpr const char* kUnknownDevice = "unknown-device";

    // Public for make_shared; use New().
    CurrentUser();
    ~CurrentUser() override = default;
    CurrentUser(const CurrentUser&) = delete;
    CurrentUser& operator=(const CurrentUser&) = delete;

    // A new profile: empty ids, this device's identifier, every task idle.
    [[nodiscard]] static std::shared_ptr<CurrentUser> New();

    std::string userID;      // written and read back, not otherwise used
    std::string hardwareID;  // the device's identifier when the profile was made
    std::optional<engine::DateTime> lastSave;  // kept when stored; the game never sets it

    // Made in this order, each with this profile as its owner.
    OnlineRewardSchedule onlineRewardSchedule{*this};
    FreeCoinSchedule _freeCoinSchedule{*this};
    FreeCoinVideoSchedule _freeCoinVideoSchedule{*this};
    FreeGemSchedule _freeGemSchedule{*this};
    FreeGemVideoSchedule _freeGemVideoSchedule{*this};
    CommonChestSchedule _CommonChestSchedule{*this};
    EpicChestSchedule _EpicChestSchedule{*this};
    OnedaySchedule _OnedaySchedule{*this};
    FreeSpinVideoSchedule _FreeSpinVideoSchedule{*this};
    X2SuperSaleSchedule _X2SuperSaleSchedule{*this};
    SaleHeroSchedule _SaleHeroSchedule{*this};
    LifeSystemTask lifeSystem{*this};

    // The installed profile of the current World (null before one is installed).
    [[nodiscard]] static std::shared_ptr<CurrentUser> main();
    // Installs the profile, then registers all its tasks with the clock.
    static void SetMain(std::shared_ptr<CurrentUser> user);

    // Writes the profile to the preferences (UserUtils::WriteProfileOnDevice).
    void Save() const;
    // Replaces `document`'s content with the root element "user".
    void Serialize(pugi::xml_document& document) const;
    // A profile read from a root element; a new profile when anything in it
    // cannot be read.
    [[nodiscard]] static std::shared_ptr<CurrentUser> Deserialize(pugi::xml_node root);
    // The same, but null (and the reason in `error`) when it cannot be read.
    [[nodiscard]] static std::shared_ptr<CurrentUser> TryDeserialize(pugi::xml_node root, std::string* error = nullptr);

    // A task of this profile as the clock holds it (sharing the profile's ownership).
    [[nodiscard]] std::shared_ptr<ScheduledTask> Share(ScheduledTask& task);

private:
    // Registers the tasks in the installing order.
    void Initialize();
};

}  // namespace game
