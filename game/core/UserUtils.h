#pragma once
// Storing the player profile in the preferences: the profile's XML text under
// "currentUser" and its checksum text under "currentUser@". A text that does
// not match its checksum is not ours and gives a new profile.
#include <memory>
#include <string>
#include <string_view>

namespace game {

class CurrentUser;

class UserUtils {
public:
    static constexpr const char* kProfileKey = "currentUser";
    static constexpr const char* kChecksumKey = "currentUser@";
    // Where a profile that matches its checksum but cannot be read is kept.
    static constexpr const char* kBackupKey = "currentUser.backup";
    static constexpr const char* kBackupChecksumKey = "currentUser@.backup";

    // Stores the text and its checksum, then flushes the store.
    static void WriteProfileOnDevice(const CurrentUser& user);
    // The stored profile; a new one when none is stored, when the checksum does
    // not match, or when the text cannot be read (that text is backed up first).
    [[nodiscard]] static std::shared_ptr<CurrentUser> ReadProfileFromDevice();
    // Deletes both keys (no flush).
    static void RemoveProfileFromDevice();

    // The stored form of a profile: the indented text of its root element.
    [[nodiscard]] static std::string ProfileText(const CurrentUser& user);
    // Sum over the text's UTF-16 code units (the UTF-8 text decoded; a bad
    // byte counts as U+FFFD) of code * (position + 1) + previous code * 31,
    // each term in wrapping 32-bit signed arithmetic, summed as a double.
    [[nodiscard]] static double Checksum(std::string_view text);
    // The checksum as text: at most 15 significant digits, "." as the decimal
    // point, no group separators, whatever the machine's locale.
    [[nodiscard]] static std::string ChecksumText(std::string_view text);
};

}  // namespace game
