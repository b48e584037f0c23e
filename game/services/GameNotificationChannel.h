/*
 * Describes a notification channel as plain data that the platform adapter copies into the
 * device's own channel type. The short constructor relies on the field defaults, while the long
 * one sets every field.
 */
#pragma once
// One notification channel as the game declares it; registered with the
// device's service at initialisation.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

// The numbers are part of the contract: the adapter casts them to int for the device, so they must
// not be renumbered.
enum class NotificationStyle { None = 0, NoSound = 2, Default = 3, Popup = 4 };
enum class PrivacyMode { Secret = -1, Private = 0, Public = 1 };

struct GameNotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    bool ShowsBadge = true;
    bool ShowLights = false;
    bool Vibrates = true;
    bool HighPriority = false;
    NotificationStyle Style = NotificationStyle::Popup;
    PrivacyMode Privacy = PrivacyMode::Public;
    // nullopt means that no pattern was given, which differs from an empty one.
    std::optional<std::vector<int>> VibrationPattern;

    GameNotificationChannel(std::string id, std::string name, std::string description)
        : Id(std::move(id)), Name(std::move(name)), Description(std::move(description)) {}
    // Every field; a pattern given as 64-bit numbers is narrowed to 32 bits.
    GameNotificationChannel(std::string id, std::string name, std::string description, NotificationStyle style,
                            bool showsBadge, bool showLights, bool vibrates, bool highPriority, PrivacyMode privacy,
                            const std::optional<std::vector<std::int64_t>>& vibrationPattern)
        : Id(std::move(id)), Name(std::move(name)), Description(std::move(description)), ShowsBadge(showsBadge),
          ShowLights(showLights), Vibrates(vibrates), HighPriority(highPriority), Style(style), Privacy(privacy) {
        if (vibrationPattern) {
            // Engages the optional first, so an empty pattern stays present instead of turning
            // into none.
            VibrationPattern.emplace();
            for (std::int64_t v : *vibrationPattern) VibrationPattern->push_back(static_cast<int>(v));
        }
    }
};

}  // namespace game
