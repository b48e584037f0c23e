#pragma once
// The pending notifications in "notifications.bin" (little-endian):
//   version  byte   0
//   count    int32
//   per record: hasId bool, [id int32], title, body, subtitle, group (strings),
//               hasBadge bool, [badge int32], deliveryTicks int64 (local time)
// A bool is one byte, 0 or 1. A string is its UTF-8 byte count as an unsigned
// number in 7-bit groups, lowest first, the high bit set when another byte
// follows; then the bytes.
//
// Reading checks every bound (the version, a sane count, varints of at most 5
// bytes, lengths within what is left, bools 0 or 1, ticks in range, nothing
// after the last record): a damaged file gives an empty list and one log line,
// and is replaced at the next save. Writing goes through write-temp, flush,
// rename.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "game/services/IPendingNotificationsSerializer.h"

namespace game {

class DefaultSerializer : public IPendingNotificationsSerializer {
public:
    static constexpr std::uint8_t Version = 0;
    // Far more than the game ever keeps; a larger count is damage.
    static constexpr std::int32_t kMaxRecords = 4096;
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    struct Record {
        std::optional<int> id;
        std::string title;
        std::string body;
        std::string subtitle;
        std::string group;
        std::optional<int> badge;
        std::int64_t deliveryTicks = 0;
        bool operator==(const Record&) const = default;
    };

    // The full path of the file; empty keeps nothing (writes succeed, reads find nothing).
    explicit DefaultSerializer(std::filesystem::path file) : filename(std::move(file)) {}

    std::filesystem::path filename;

    // Entries without a delivery time are skipped.
    bool Serialize(const std::vector<std::shared_ptr<PendingNotification>>& notifications) override;
    [[nodiscard]] std::optional<std::vector<std::shared_ptr<IGameNotification>>> Deserialize(
        IGameNotificationsPlatform& platform) override;

    [[nodiscard]] static std::string Encode(const std::vector<Record>& records);
    // nullopt with the reason in `error` when the bytes are damaged.
    [[nodiscard]] static std::optional<std::vector<Record>> Decode(std::string_view bytes, std::string& error);
};

}  // namespace game
