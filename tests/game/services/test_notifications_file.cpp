/*
 * Checks the binary format in which DefaultSerializer stores pending notifications, byte for byte
 * when writing and field by field when reading. Entry builds the input, Serialize writes it below
 * a temporary directory, and Deserialize turns the file back into notifications through the
 * platform. The small byte helpers spell out expected and damaged files independently of the
 * serializer, so a mistake shared by its writer and reader still shows up. A missing file gives no
 * result and no log line, while a damaged one gives an empty list and one log line with the
 * reason.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/ScriptedNotificationService.h"
#include "engine/serial/DateTime.h"
#include "game/services/AndroidGameNotification.h"
#include "game/services/AndroidNotificationsPlatform.h"
#include "game/services/DefaultSerializer.h"
#include "game/services/PendingNotification.h"
#include "support/TempDir.h"

using game::AndroidGameNotification;
using game::DefaultSerializer;
using game::PendingNotification;
using Record = DefaultSerializer::Record;

namespace {

constexpr std::int64_t kTicks = 639'030'564'000'000'000LL;  // 2026-01-03T17:00:00

// Takes ints so that zero and values above 0x7F can be listed plainly; a C string literal would
// end at its first zero when turned into a std::string.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

// Lowest byte first, so 3 becomes 03 00 00 00. The cast to unsigned comes before the shift and
// turns -1 into four FF bytes.
std::string Int32(std::int32_t v) {
    std::string out;
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
    return out;
}

std::string Int64(std::int64_t v) {
    std::string out;
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((static_cast<std::uint64_t>(v) >> (8 * i)) & 0xFF));
    return out;
}

// Without ticks the notification gets no delivery time at all, which is how a test makes an entry
// that Serialize leaves out.
std::shared_ptr<PendingNotification> Entry(std::optional<int> id, const std::string& title, const std::string& body,
                                           const std::string& group, std::optional<int> badge,
                                           std::optional<std::int64_t> ticks) {
    auto n = std::make_shared<AndroidGameNotification>(group);
    n->SetId(id);
    n->SetTitle(title);
    n->SetBody(body);
    n->SetBadgeNumber(badge);
    if (ticks) n->SetDeliveryTime(engine::DateTime(*ticks, engine::DateTimeKind::Local));
    return std::make_shared<PendingNotification>(n);
}

class NotificationsFile : public ::testing::Test {
protected:
    // Declaration order matters: service is built from world, platform from service, and
    // serializer takes its path from dir, so each must come before its user.
    testsupport::TempDir dir{"notifications-bin"};
    engine::World world;
    engine::ScriptedNotificationService service{world};
    game::AndroidNotificationsPlatform platform{service};
    DefaultSerializer serializer{dir / "notifications.bin"};
    engine::LogCapture log;

    void SetUp() override { platform.DefaultChannelId = "game_channel0"; }

    // Stream buffer iterators skip no whitespace, and binary mode leaves line-end bytes as they
    // are. A missing file yields an empty string.
    [[nodiscard]] std::string FileBytes() const {
        std::ifstream in(serializer.filename, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The temporary stream is flushed and closed at the end of the statement, so a Deserialize
    // that follows sees the whole content. Opening it truncates, which lets a loop write one file
    // after another.
    void WriteFile(const std::string& bytes) const {
        std::ofstream(serializer.filename, std::ios::binary) << bytes;
    }
};

TEST_F(NotificationsFile, WritesTheDocumentedBytes) {
    const std::string longBody(200, 'x');  // a length of two 7-bit groups
    ASSERT_TRUE(serializer.Serialize({Entry(3, "A", "", "game_channel0", std::nullopt, kTicks),
                                      Entry(std::nullopt, "\xC3\xA9", longBody, "news_channel2", 7, kTicks + 1)}));
    // The header is a version byte of 0 and the record count in four bytes.
    std::string expected = Bytes({0}) + Int32(2);
    // A record is a flag and, if that is 1, the id; four length-prefixed strings; a flag and, if
    // that is 1, the badge; then eight bytes of ticks. 0x0D is 13, the length of the channel name.
    expected += Bytes({1}) + Int32(3) + Bytes({0x01, 'A', 0x00, 0x00, 0x0D}) + "game_channel0" + Bytes({0}) +
                Int64(kTicks);
    // Lengths count bytes, not characters, so the accented letter has length 2. 200 is 1 * 128 +
    // 72: the low seven bits go first with the continuation bit set, 72 + 128 = 0xC8, and 0x01
    // follows.
    expected += Bytes({0, 0x02, 0xC3, 0xA9, 0xC8, 0x01}) + longBody + Bytes({0x00, 0x0D}) + "news_channel2" +
                Bytes({1}) + Int32(7) + Int64(kTicks + 1);
    EXPECT_EQ(FileBytes(), expected);
    EXPECT_FALSE(std::filesystem::exists(dir / "notifications.bin.tmp"));
}

TEST_F(NotificationsFile, EntriesWithoutATimeAreSkipped) {
    ASSERT_TRUE(serializer.Serialize({Entry(1, "no time", "", "g", std::nullopt, std::nullopt),
                                      Entry(2, "timed", "", "g", std::nullopt, kTicks)}));
    std::string error;
    // Decoding also shows that the header counts the one record written and not the two entries
    // passed in.
    const auto records = DefaultSerializer::Decode(FileBytes(), error);
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 1u);
    EXPECT_EQ((*records)[0].id, 2);
}

TEST_F(NotificationsFile, ReadsBackWhatItWrote) {
    ASSERT_TRUE(serializer.Serialize({Entry(9, "Common Chest FREE!", "Brave hero", "game_channel0", std::nullopt, kTicks),
                                      Entry(std::nullopt, "B", "body", "reminder_channel1", 3, kTicks + 7)}));
    const auto read = serializer.Deserialize(platform);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    const auto& a = *(*read)[0];
    EXPECT_EQ(a.Id(), 9);
    EXPECT_EQ(a.Title(), "Common Chest FREE!");
    EXPECT_EQ(a.Body(), "Brave hero");
    EXPECT_EQ(a.Subtitle(), "");
    EXPECT_EQ(a.Group(), "game_channel0");
    EXPECT_FALSE(a.BadgeNumber());
    EXPECT_EQ(a.DeliveryTime(), engine::DateTime(kTicks, engine::DateTimeKind::Local));
    EXPECT_FALSE(a.Scheduled());
    const auto& b = *(*read)[1];
    // An absent id has to come back absent, not as 0.
    EXPECT_FALSE(b.Id());
    EXPECT_EQ(b.Group(), "reminder_channel1");
    EXPECT_EQ(b.BadgeNumber(), 3);
    EXPECT_EQ(b.DeliveryTime()->Ticks(), kTicks + 7);
    EXPECT_FALSE(log.Contains("damaged"));
}

TEST_F(NotificationsFile, AMissingFileReadsAsNothing) {
    EXPECT_FALSE(serializer.Deserialize(platform));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(NotificationsFile, AFileCutShortAnywhereReadsAsEmptyWithOneLogLine) {
    // One record has both id and badge and the other has neither, so the cuts fall inside optional
    // fields too.
    const std::string whole = DefaultSerializer::Encode(
        {Record{3, "A", "b", "", "game_channel0", 2, kTicks}, Record{std::nullopt, "C", "", "", "g", {}, kTicks}});
    // Stops one byte short of the full length, which would be a valid file. Length 0 counts as
    // damaged, unlike a file that does not exist.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        log.Clear();
        WriteFile(whole.substr(0, length));
        const auto read = serializer.Deserialize(platform);
        ASSERT_TRUE(read) << length;
        EXPECT_TRUE(read->empty()) << length;
        EXPECT_EQ(log.Count("is damaged"), 1) << length;
    }
}

// Pairs a broken file with a fragment of the log text it must cause, so a case cannot pass because
// the file was refused for some other fault.
struct Damage {
    const char* name;
    std::string bytes;
    const char* reason;
};

class DamagedFile : public NotificationsFile, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFile, ReadsAsEmptyWithOneLogLine) {
    WriteFile(GetParam().bytes);
    const auto read = serializer.Deserialize(platform);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->empty());
    ASSERT_EQ(log.Count("is damaged"), 1);
    EXPECT_TRUE(log.Contains(GetParam().reason)) << log.Lines().back().text;
}

// One good record after the header, for cases that damage what follows.
std::string GoodRecord() { return Bytes({0, 0, 0, 0, 1, 'g', 0}) + Int64(kTicks); }

// The smallest record takes 14 bytes: two flags, four zero lengths and the ticks. GoodRecord has
// 15, too few for a count of 3. The padding in the length cases leaves room for one record, so the
// fault lies in the length itself. Five length bytes carry 35 bits, and a fifth byte of 0x7F sets
// bits above the 32nd. "Garbage" reports version 80 because its first byte is 'P', 0x50.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFile,
    ::testing::Values(
        Damage{"OtherVersion", Bytes({1}) + Int32(0), "version 1"},
        Damage{"NegativeCount", Bytes({0}) + Int32(-1), "a count of -1"},
        Damage{"HugeCount", Bytes({0}) + Int32(0x7FFF'FFFF) + GoodRecord(), "a count of"},
        Damage{"CountBeyondTheBytes", Bytes({0}) + Int32(3) + GoodRecord(), "a count of 3"},
        Damage{"FlagOfTwo", Bytes({0}) + Int32(1) + Bytes({2}) + GoodRecord().substr(1), "a flag of 2"},
        Damage{"LengthBeyondTheBytes", Bytes({0}) + Int32(1) + Bytes({0, 0x7F}) + std::string(20, 'x'),
               "bytes with fewer left"},
        Damage{"SixByteLength", Bytes({0}) + Int32(1) + Bytes({0, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00}) +
                                    std::string(12, '\0'),
               "longer than 5 bytes"},
        Damage{"LengthBeyond32Bits", Bytes({0}) + Int32(1) + Bytes({0, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}) +
                                         std::string(12, '\0'),
               "beyond 32 bits"},
        Damage{"NegativeTicks", Bytes({0}) + Int32(1) + Bytes({0, 0, 0, 0, 0, 0}) + Int64(-5), "out of range"},
        Damage{"TicksPastTheLastDay", Bytes({0}) + Int32(1) + Bytes({0, 0, 0, 0, 0, 0}) +
                                          Int64(engine::DateTime::MaxTicks + 1),
               "out of range"},
        Damage{"TrailingBytes", Bytes({0}) + Int32(1) + GoodRecord() + "junk", "4 bytes after the last record"},
        Damage{"Garbage", "PK\x03\x04 this is not a notifications file at all", "version 80"},
        Damage{"Oversized", std::string(DefaultSerializer::kMaxFileBytes + 1, '\0'), "more than"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NotificationsFile, ThePendingRecordNeedsANotification) {
    EXPECT_THROW(PendingNotification(nullptr), std::invalid_argument);
    EXPECT_FALSE(PendingNotification(std::make_shared<AndroidGameNotification>("g")).Reschedule);
}

}  // namespace
