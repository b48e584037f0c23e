/*
 * Saves pending notifications to a binary file and restores them through the platform. Saving
 * copies the notifications into plain records, encodes them to one byte string and writes that in
 * a single step. Loading reads the file under a size limit, decodes it with a bounds-checked
 * reader and only then creates notifications, so a damaged file never yields a partial list.
 * Encode and Decode must stay in step field by field, because the format holds no field names.
 */
#include "game/services/DefaultSerializer.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/serial/DateTime.h"

namespace game {
namespace {

// The smallest record: hasId, four empty strings, hasBadge, the ticks.
constexpr std::size_t kMinRecordBytes = 1 + 4 + 1 + 8;

// Shifting the unsigned form makes the bytes independent of the machine's byte order and well
// defined for negatives: 258 gives 02 01 00 00, and -1 gives four FF bytes.
void PutInt32(std::string& out, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

void PutInt64(std::string& out, std::int64_t value) {
    const auto u = static_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

// A length of 300 is written as AC 02: the low seven bits are 2C, the high bit marks a further
// byte, and 300 >> 7 leaves 2. Lengths below 128 take one byte.
void PutString(std::string& out, const std::string& text) {
    auto length = static_cast<std::uint32_t>(text.size());
    while (length >= 0x80) {
        out.push_back(static_cast<char>((length & 0x7F) | 0x80));
        length >>= 7;
    }
    out.push_back(static_cast<char>(length));
    out += text;
}

// Reads with bounds; the first failure names the damage and stops every later read.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    [[nodiscard]] bool Failed() const { return !error_.empty(); }
    [[nodiscard]] const std::string& Error() const { return error_; }
    [[nodiscard]] std::size_t Remaining() const { return bytes_.size() - pos_; }
    // Keeps the first reason, since later ones would only be consequences of it. Returns false so
    // that a read can fail and return in one statement.
    bool Fail(std::string why) {
        if (error_.empty()) error_ = std::move(why) + " at byte " + std::to_string(pos_);
        return false;
    }

    bool Byte(std::uint8_t& out) {
        if (Failed()) return false;
        if (Remaining() < 1) return Fail("the file ends early");
        out = static_cast<std::uint8_t>(bytes_[pos_++]);
        return true;
    }
    bool Bool(bool& out) {
        std::uint8_t b = 0;
        if (!Byte(b)) return false;
        if (b > 1) return Fail("a flag of " + std::to_string(b));
        out = b == 1;
        return true;
    }
    // Goes through the unsigned 32-bit form so that the top bit becomes the sign again: four FF
    // bytes read as -1.
    bool Int32(std::int32_t& out) {
        std::uint64_t u = 0;
        if (!Fixed(4, u)) return false;
        out = static_cast<std::int32_t>(static_cast<std::uint32_t>(u));
        return true;
    }
    bool Int64(std::int64_t& out) {
        std::uint64_t u = 0;
        if (!Fixed(8, u)) return false;
        out = static_cast<std::int64_t>(u);
        return true;
    }
    bool String(std::string& out) {
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            // Reached when five bytes in a row had the high bit set; this also bounds the loop.
            if (i == 5) return Fail("a text length longer than 5 bytes");
            std::uint8_t b = 0;
            if (!Byte(b)) return false;
            // The fifth byte supplies bits 28 to 31, so only its low four bits fit; the three
            // above them would be lost in the shift.
            if (i == 4 && (b & 0x70) != 0) return Fail("a text length beyond 32 bits");
            length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
            if ((b & 0x80) == 0) break;
        }
        // Checked before the text is copied, so a damaged length can neither read past the end nor
        // ask for a huge allocation.
        if (length > Remaining()) return Fail("a text of " + std::to_string(length) + " bytes with fewer left");
        out.assign(bytes_.substr(pos_, length));
        pos_ += length;
        return true;
    }

private:
    bool Fixed(int size, std::uint64_t& out) {
        if (Failed()) return false;
        if (Remaining() < static_cast<std::size_t>(size)) return Fail("the file ends early");
        out = 0;
        for (int i = 0; i < size; ++i)
            out |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(bytes_[pos_++])) << (8 * i);
        return true;
    }

    std::string_view bytes_;
    std::size_t pos_ = 0;
    std::string error_;
};

}  // namespace

std::string DefaultSerializer::Encode(const std::vector<Record>& records) {
    std::string out;
    out.push_back(static_cast<char>(Version));
    PutInt32(out, static_cast<std::int32_t>(records.size()));
    for (const Record& r : records) {
        // The flag tells the reader whether a number follows: id 5 becomes 01 05 00 00 00, and no
        // id is a single 00.
        out.push_back(r.id ? 1 : 0);
        if (r.id) PutInt32(out, *r.id);
        PutString(out, r.title);
        PutString(out, r.body);
        PutString(out, r.subtitle);
        PutString(out, r.group);
        out.push_back(r.badge ? 1 : 0);
        if (r.badge) PutInt32(out, *r.badge);
        PutInt64(out, r.deliveryTicks);
    }
    return out;
}

std::optional<std::vector<DefaultSerializer::Record>> DefaultSerializer::Decode(std::string_view bytes,
                                                                                std::string& error) {
    Reader in(bytes);
    std::uint8_t version = 0;
    std::int32_t count = 0;
    // No early return is needed: after a failure the later reads return false and count stays 0,
    // so the loop does not start.
    if (in.Byte(version) && version != Version) in.Fail("version " + std::to_string(version));
    // The negative test comes first because the cast would turn such a count into a huge one. A
    // record takes at least 14 bytes, so a count of 100 with fewer than 1400 bytes left is refused
    // before any record is read.
    if (in.Int32(count) && (count < 0 || count > kMaxRecords ||
                            static_cast<std::size_t>(count) * kMinRecordBytes > in.Remaining()))
        in.Fail("a count of " + std::to_string(count));
    std::vector<Record> records;
    for (std::int32_t i = 0; i < count && !in.Failed(); ++i) {
        Record r;
        bool hasId = false;
        bool hasBadge = false;
        std::int32_t value = 0;
        if (in.Bool(hasId) && hasId && in.Int32(value)) r.id = value;
        in.String(r.title);
        in.String(r.body);
        in.String(r.subtitle);
        in.String(r.group);
        if (in.Bool(hasBadge) && hasBadge && in.Int32(value)) r.badge = value;
        if (in.Int64(r.deliveryTicks) && (r.deliveryTicks < 0 || r.deliveryTicks > engine::DateTime::MaxTicks))
            in.Fail("a delivery time out of range");
        // A record cut short by a failure is added too, but the check after the loop then discards
        // the whole list.
        records.push_back(std::move(r));
    }
    if (!in.Failed() && in.Remaining() > 0) in.Fail(std::to_string(in.Remaining()) + " bytes after the last record");
    if (in.Failed()) {
        error = in.Error();
        return std::nullopt;
    }
    return records;
}

// Each entry and its Notification must be non-null, as both are followed unchecked.
bool DefaultSerializer::Serialize(const std::vector<std::shared_ptr<PendingNotification>>& notifications) {
    if (filename.empty()) return true;
    std::vector<Record> records;
    for (const auto& entry : notifications) {
        const IGameNotification& n = *entry->Notification;
        const std::optional<engine::DateTime> time = n.DeliveryTime();
        if (!time) continue;
        records.push_back({n.Id(), n.Title(), n.Body(), n.Subtitle(), n.Group(), n.BadgeNumber(), time->Ticks()});
    }
    std::string error;
    if (engine::WriteFileAtomically(filename, Encode(records), error)) return true;
    engine::LogError("[DefaultSerializer] cannot write " + filename.string() + ": " + error);
    return false;
}

// nullopt means that there is no file to read, while an empty list means that the file held
// nothing or was damaged.
std::optional<std::vector<std::shared_ptr<IGameNotification>>> DefaultSerializer::Deserialize(
    IGameNotificationsPlatform& platform) {
    if (filename.empty()) return std::nullopt;
    bool exists = false;
    std::string error;
    const std::optional<std::string> bytes = engine::ReadFileLimited(filename, kMaxFileBytes, exists, error);
    if (!exists) return std::nullopt;
    // A file that exists but could not be read takes the same path as one that fails to decode;
    // both report through error.
    std::optional<std::vector<Record>> records = bytes ? Decode(*bytes, error) : std::nullopt;
    std::vector<std::shared_ptr<IGameNotification>> out;
    if (!records) {
        engine::LogError("[DefaultSerializer] " + filename.string() + " is damaged (" + error +
                         "): no stored notifications are restored");
        return out;
    }
    for (const Record& r : *records) {
        std::shared_ptr<IGameNotification> n = platform.CreateNotification();
        if (n == nullptr) continue;
        if (r.id) n->SetId(r.id);
        n->SetTitle(r.title);
        n->SetBody(r.body);
        n->SetSubtitle(r.subtitle);
        // Replaces the group given at creation, so a restored notification keeps its saved one.
        n->SetGroup(r.group);
        if (r.badge) n->SetBadgeNumber(r.badge);
        // The file holds bare ticks without a kind, so local time has to be put back here.
        n->SetDeliveryTime(engine::DateTime(r.deliveryTicks, engine::DateTimeKind::Local));
        out.push_back(std::move(n));
    }
    return out;
}

}  // namespace game
