/*
 * Checks how a player profile is built, written, read back and installed. Writing turns it into
 * XML and stores that text beside a checksum; reading verifies the checksum first, then parses. A
 * missing or mismatched checksum gives a new profile, while a matching checksum over unreadable
 * text also keeps a backup and logs why. Installing a profile, directly or through
 * ProfileAssistant, registers its twelve timers once a clock is installed, and a new profile's
 * start is then saved. FilledProfile supplies the data, and ExpectSameFields compares two profiles
 * field by field.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <locale>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/serial/DateTime.h"
#include "engine/serial/TimeSpan.h"
#include "engine/serial/Xml.h"
#include "game/core/CurrentUser.h"
#include "game/core/ProfileAssistant.h"
#include "game/core/TrueTime.h"
#include "game/core/UserUtils.h"

using engine::DateTime;
using engine::TimeSpan;
using engine::PlayerPrefs::GetString;
using engine::PlayerPrefs::HasKey;
using engine::PlayerPrefs::SetString;
using game::CurrentUser;
using game::ProfileAssistant;
using game::TrueTime;
using game::UserUtils;

namespace {

// Children of the root element in the order written. Names are compared exactly, and the first
// letters are not uniform: FreeSpinVideoScheduleElement starts with a capital,
// freeCoinScheduleElement does not.
const std::vector<std::string> kWritingOrder = {
    "life",
    "onlineReward_Element",
    "freeCoinScheduleElement",
    "freeCoinVideoScheduleElement",
    "freeGemScheduleElement",
    "freeGemVideoScheduleElement",
    "commonChestScheduleElement",
    "epicChestScheduleElement",
    "FreeSpinVideoScheduleElement",
    "OnedayScheduleElement",
    "FreeX2SuperSaleScheduleElement",
    "HeroSaleScheduleElement",
};

std::vector<std::string> RegisteredIds() {
    std::vector<std::string> ids;
    for (const auto& task : TrueTime::RegisteredTasks()) ids.push_back(task->uniqueID);
    return ids;
}

// Stores a text as if the game had written it: with its own checksum.
void StoreWithChecksum(const std::string& text) {
    // Both keys must agree: with a wrong checksum the reader gives up before parsing, and a
    // deliberately damaged text would never reach the checks it is meant for.
    SetString(UserUtils::kProfileKey, text);
    SetString(UserUtils::kChecksumKey, UserUtils::ChecksumText(text));
}

// A profile with every kind of stored value set.
std::shared_ptr<CurrentUser> FilledProfile(DateTime base) {
    auto user = CurrentUser::New();
    // The ampersand and angle brackets make the round trip depend on XML escaping.
    user->name = "Kai & <Rin>";
    user->userID = "player-42";
    user->hardwareID = "device-7";
    user->lastSave = base - TimeSpan(2, 0, 0);
    user->lifeSystem.nextLifeTime = base + TimeSpan(0, 2, 0);
    user->onlineRewardSchedule.ExpiredTime = base + TimeSpan(0, 0, 30);
    user->_freeCoinSchedule.ExpiredTime = base + TimeSpan(6, 0, 0);
    user->_freeCoinVideoSchedule.ExpiredTime = base + TimeSpan(1, 0, 0);
    user->_freeGemSchedule.ExpiredTime = base + TimeSpan(5, 0, 0);
    user->_CommonChestSchedule.ExpiredTime = base + TimeSpan(20, 0, 0);
    // Four numbers start with days, three with hours: this is 2 days, 5 hours and 7 minutes.
    user->_EpicChestSchedule.ExpiredTime = base + TimeSpan(2, 5, 7, 0);
    user->_OnedaySchedule.ExpiredTime = base + TimeSpan(9, 0, 0);
    user->_FreeSpinVideoSchedule.ExpiredTime = base + TimeSpan(0, 0, 40);
    user->_X2SuperSaleSchedule.ExpiredTime = base + TimeSpan(23, 0, 0);
    // free-gem video and hero sale stay idle, the energy window closed
    return user;
}

// Pairs a label with a reader, so one loop can compare whole profiles and name the field that
// differs.
struct Field {
    const char* name;
    std::function<std::string(const CurrentUser&)> read;
};

// An unset time becomes the word none, so an idle timer never equals a running one.
std::string Ticks(const std::optional<DateTime>& t) { return t ? std::to_string(t->Ticks()) : "none"; }

const std::vector<Field>& Fields() {
    // Built on the first call and shared afterwards. A stored value absent from this list goes
    // unnoticed by ExpectSameFields, so a new profile field needs an entry here.
    static const std::vector<Field> fields = {
        {"name", [](const CurrentUser& u) { return u.name; }},
        {"userID", [](const CurrentUser& u) { return u.userID; }},
        {"hardwareID", [](const CurrentUser& u) { return u.hardwareID; }},
        {"lastSave", [](const CurrentUser& u) { return Ticks(u.lastSave); }},
        {"life.time", [](const CurrentUser& u) { return Ticks(u.lifeSystem.nextLifeTime); }},
        {"life.unlimited", [](const CurrentUser& u) { return Ticks(u.lifeSystem.unlimitedLivesEnd); }},
        {"online", [](const CurrentUser& u) { return Ticks(u.onlineRewardSchedule.ExpiredTime); }},
        {"freeCoin", [](const CurrentUser& u) { return Ticks(u._freeCoinSchedule.ExpiredTime); }},
        {"freeCoinVideo", [](const CurrentUser& u) { return Ticks(u._freeCoinVideoSchedule.ExpiredTime); }},
        {"freeGem", [](const CurrentUser& u) { return Ticks(u._freeGemSchedule.ExpiredTime); }},
        {"freeGemVideo", [](const CurrentUser& u) { return Ticks(u._freeGemVideoSchedule.ExpiredTime); }},
        {"common", [](const CurrentUser& u) { return Ticks(u._CommonChestSchedule.ExpiredTime); }},
        {"epic", [](const CurrentUser& u) { return Ticks(u._EpicChestSchedule.ExpiredTime); }},
        {"oneday", [](const CurrentUser& u) { return Ticks(u._OnedaySchedule.ExpiredTime); }},
        {"spin", [](const CurrentUser& u) { return Ticks(u._FreeSpinVideoSchedule.ExpiredTime); }},
        {"x2", [](const CurrentUser& u) { return Ticks(u._X2SuperSaleSchedule.ExpiredTime); }},
        {"hero", [](const CurrentUser& u) { return Ticks(u._SaleHeroSchedule.ExpiredTime); }},
    };
    return fields;
}

void ExpectSameFields(const CurrentUser& expected, const CurrentUser& actual) {
    for (const Field& f : Fields()) EXPECT_EQ(f.read(actual), f.read(expected)) << f.name;
}

// What a profile made from nothing looks like (before any clock has started it).
void ExpectNew(const CurrentUser& user) { ExpectSameFields(*CurrentUser::New(), user); }

class Profile : public ::testing::Test {
protected:
    engine::World world;
    // Read from the world's configuration, so it has to follow the world above. No clock is
    // installed here; tests that need one do it themselves.
    DateTime base = DateTime(world.config().deviceClockStartTicks, engine::DateTimeKind::Local);
};

TEST_F(Profile, NewProfileTakesThisDevicesIdentifier) {
    // This is the fallback before a device with a known id is set; CurrentUser::New asks for the
    // id anew, so the next profile sees the replacement.
    EXPECT_EQ(CurrentUser::New()->hardwareID, "unknown-device");
    engine::Device::Config config;
    config.deviceId = "0123456789abcdef";
    world.SetService(std::make_unique<engine::Device>(config));
    auto user = CurrentUser::New();
    EXPECT_EQ(user->hardwareID, "0123456789abcdef");
    EXPECT_EQ(user->name, "");
    EXPECT_EQ(user->userID, "");
    EXPECT_FALSE(user->lastSave);
}

TEST_F(Profile, WritesTheEnvelopeInItsOrder) {
    auto user = FilledProfile(base);
    pugi::xml_document document;
    user->Serialize(document);
    const pugi::xml_node root = document.document_element();
    EXPECT_STREQ(root.name(), "user");
    std::vector<std::string> attributes;
    for (const auto& a : root.attributes()) attributes.push_back(a.name());
    EXPECT_EQ(attributes, (std::vector<std::string>{"lastSave", "id", "device", "name"}));
    EXPECT_EQ(root.attribute("lastSave").value(), std::to_string(user->lastSave->Ticks()));
    std::vector<std::string> children;
    for (const auto& c : root.children()) children.push_back(c.name());
    EXPECT_EQ(children, kWritingOrder);

    user->lastSave.reset();
    // The document is used a second time, so Serialize must drop the earlier root; a leftover one
    // would come first and still carry lastSave.
    user->Serialize(document);
    EXPECT_FALSE(document.document_element().attribute("lastSave"));
    EXPECT_STREQ(document.document_element().first_attribute().name(), "id");
}

TEST_F(Profile, SavingStoresTheTextAndItsChecksum) {
    auto user = FilledProfile(base);
    user->Save();
    const std::string text = GetString(UserUtils::kProfileKey);
    EXPECT_EQ(text, UserUtils::ProfileText(*user));
    EXPECT_EQ(text.rfind("<user ", 0), 0u);  // no declaration
    EXPECT_EQ(GetString(UserUtils::kChecksumKey), UserUtils::ChecksumText(text));
    EXPECT_EQ(engine::PlayerPrefs::Store().DirtyCount(), 0u);  // flushed
}

TEST_F(Profile, RoundTripsThroughTheStore) {
    auto written = FilledProfile(base);
    UserUtils::WriteProfileOnDevice(*written);
    engine::LogCapture log;
    auto read = UserUtils::ReadProfileFromDevice();
    ExpectSameFields(*written, *read);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(HasKey(UserUtils::kBackupKey));
}

TEST_F(Profile, KeepsThisDevicesIdentifierWhenTheTextHasNone) {
    auto written = FilledProfile(base);
    pugi::xml_document document;
    written->Serialize(document);
    document.document_element().remove_attribute("device");
    // The checksum is made anew for the edited text, so the missing attribute is what the reader
    // meets, not a mismatch.
    StoreWithChecksum(engine::XmlToString(document.document_element()));
    auto read = UserUtils::ReadProfileFromDevice();
    // The value set when a new profile is made stays in place, while the user id comes from the
    // text.
    EXPECT_EQ(read->hardwareID, "unknown-device");
    EXPECT_EQ(read->userID, "player-42");
}

TEST_F(Profile, NothingStoredGivesANewProfile) {
    auto user = UserUtils::ReadProfileFromDevice();
    ExpectNew(*user);
}

TEST_F(Profile, AnEditedTextGivesANewProfile) {
    auto written = FilledProfile(base);
    UserUtils::WriteProfileOnDevice(*written);
    const std::string text = GetString(UserUtils::kProfileKey);
    // Each single-character edit anywhere in the text is caught.
    for (std::size_t at : {std::size_t{0}, std::size_t{7}, text.size() / 2, text.size() - 1}) {
        std::string edited = text;
        // Writes a 1, or a 2 where a 1 already stands, so the edit changes the character whatever
        // it was.
        edited[at] = edited[at] == '1' ? '2' : '1';
        SetString(UserUtils::kProfileKey, edited);
        engine::LogCapture log;
        auto read = UserUtils::ReadProfileFromDevice();
        ExpectNew(*read);
        // A mismatch is silent, unlike a text that matches its checksum but cannot be read.
        EXPECT_TRUE(log.Lines().empty()) << "at " << at;
    }
    EXPECT_FALSE(HasKey(UserUtils::kBackupKey));  // not ours: nothing to keep
}

TEST_F(Profile, AMissingChecksumGivesANewProfile) {
    UserUtils::WriteProfileOnDevice(*FilledProfile(base));
    engine::PlayerPrefs::DeleteKey(UserUtils::kChecksumKey);
    ExpectNew(*UserUtils::ReadProfileFromDevice());
}

struct DamageCase {
    const char* name;
    std::function<std::string(const std::string&)> damage;  // from a good text to a bad one
    const char* reason;                                     // in the log line
};

class UnreadableProfile : public Profile, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(UnreadableProfile, IsBackedUpAndReplacedByANewOne) {
    const std::string good = UserUtils::ProfileText(*FilledProfile(base));
    const std::string bad = GetParam().damage(good);
    // Replace returns its input unchanged when the pattern is absent, so a renamed element would
    // otherwise turn a case into a test of a good profile.
    ASSERT_NE(bad, good);
    StoreWithChecksum(bad);

    engine::LogCapture log;
    auto user = UserUtils::ReadProfileFromDevice();
    ExpectNew(*user);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find(GetParam().reason), std::string::npos) << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find("currentUser.backup"), std::string::npos);
    EXPECT_EQ(GetString(UserUtils::kBackupKey), bad);
    EXPECT_EQ(GetString(UserUtils::kBackupChecksumKey), UserUtils::ChecksumText(bad));
    EXPECT_EQ(GetString(UserUtils::kProfileKey), bad);  // left as it was until the next save
    EXPECT_TRUE(TrueTime::RegisteredTasks().empty());   // the unreadable profile never reached the clock
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Goes through the parser, so the rest of the document stays well-formed and the missing child is
// the only defect.
std::string WithoutElement(const std::string& text, const char* element) {
    pugi::xml_document document;
    document.load_string(text.c_str());
    document.document_element().remove_child(element);
    return engine::XmlToString(document.document_element());
}

// Cutting three characters breaks the root's closing tag; the x and the minus sign are put in
// front of otherwise good numbers. Apart from the malformed text, each reason names the element or
// attribute at fault. The last argument turns the case name into the test name, so names must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableProfile,
    ::testing::Values(
        DamageCase{"MissingScheduleElement",
                   [](const std::string& t) { return WithoutElement(t, "OnedayScheduleElement"); },
                   "\"OnedayScheduleElement\" is missing"},
        DamageCase{"MissingEnergyElement", [](const std::string& t) { return WithoutElement(t, "life"); },
                   "\"life\" is missing"},
        DamageCase{"MissingLastElement",
                   [](const std::string& t) { return WithoutElement(t, "HeroSaleScheduleElement"); },
                   "\"HeroSaleScheduleElement\" is missing"},
        DamageCase{"NotWellFormed", [](const std::string& t) { return t.substr(0, t.size() - 3); },
                   "not well-formed"},
        DamageCase{"BadTime",
                   [](const std::string& t) { return Replace(t, "<epicChestScheduleElement time=\"", "<epicChestScheduleElement time=\"x"); },
                   "\"epicChestScheduleElement\" has a bad value"},
        DamageCase{"BadLastSave", [](const std::string& t) { return Replace(t, "lastSave=\"", "lastSave=\"-"); },
                   "\"lastSave\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Each UTF-16 unit adds its value times its position, counted from 1, plus 31 times the unit
// before it. For AB that is 65 + 132 + 2015 = 2212.
TEST_F(Profile, ChecksumIsASumOverUtf16Units) {
    EXPECT_EQ(UserUtils::ChecksumText(""), "0");
    EXPECT_EQ(UserUtils::ChecksumText("A"), "65");                     // 65 * 1
    EXPECT_EQ(UserUtils::ChecksumText("AB"), "2212");                  // + 66 * 2 + 65 * 31
    EXPECT_EQ(UserUtils::ChecksumText("\xC3\xA9"), "233");             // one unit, U+00E9
    EXPECT_EQ(UserUtils::ChecksumText("\xF0\x9F\x98\x80"),            // two units: D83D DE00
              std::to_string(0xD83D + 0xDE00 * 2 + 0xD83D * 31));
    EXPECT_EQ(UserUtils::ChecksumText("\xFF"), std::to_string(0xFFFD));  // a bad byte
}

TEST_F(Profile, ChecksumWrapsIn32Bits) {
    // Far into a long text the terms pass 2^31 and wrap to negative values.
    const std::string text(70000, 'z');
    const double sum = UserUtils::Checksum(text);
    // The total is a double and is not cut to 32 bits; here it reaches about 2.99e11. Whole
    // numbers of this size are exact in a double, which is why the sums can be compared with
    // EXPECT_EQ.
    double expected = 0;
    for (std::uint32_t i = 0; i < 70000; ++i) {
        const std::int64_t term = std::int64_t{'z'} * (i + 1) + (i > 0 ? std::int64_t{'z'} * 31 : 0);
        expected += static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(term)));
    }
    EXPECT_EQ(sum, expected);
}

// A number culture with a decimal comma and dot grouping.
struct CommaNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(Profile, ChecksumTextIgnoresTheMachinesNumberCulture) {
    const std::string text = UserUtils::ProfileText(*FilledProfile(base));
    const std::string plain = UserUtils::ChecksumText(text);
    // Below 1000 no grouping separator would appear and the test would prove nothing.
    ASSERT_GT(UserUtils::Checksum(text), 1000.0);
    EXPECT_EQ(plain.find_first_not_of("0123456789"), std::string::npos) << plain;

    // Changes what C++ streams use from here on. The locale takes ownership of the facet, so the
    // bare new needs no delete.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
    // Copied at once, because a later setlocale call may overwrite the text behind the returned
    // pointer.
    const std::string previousC = std::setlocale(LC_NUMERIC, nullptr);
    // Covers the printf family. If the locale is missing, the call returns null and changes
    // nothing, and the check goes on with the C++ side alone.
    const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    const std::string underCulture = UserUtils::ChecksumText(text);
    // Both settings are restored before the result is compared, so the rest of the run does not
    // print under the changed culture.
    std::setlocale(LC_NUMERIC, previousC.c_str());
    std::locale::global(previous);

    EXPECT_EQ(underCulture, plain);
    if (!german) GTEST_LOG_(INFO) << "de_DE.UTF-8 is not installed; only the C++ locale was changed";
}

TEST_F(Profile, InstallingSchedulesEveryTaskInOrder) {
    TrueTime::Install(world);
    CurrentUser::SetMain(CurrentUser::New());
    // Life is registered last when a new profile is installed directly, but first when one is read
    // from text, as the next test shows.
    EXPECT_EQ(RegisteredIds(),
              (std::vector<std::string>{"OnlineRewardSchedule", "FreeCoinSchedule", "FreeCoinVideoSchedule",
                                        "FreeGemSchedule", "FreeGemVideoSchedule", "CommonChestSchedule",
                                        "EpicChestSchedule", "OnedaySchedule", "FreeSpinVideoSchedule",
                                        "X2SuperSaleSchedule", "SaleHeroSchedule", "Life"}));
}

TEST_F(Profile, ReadingSchedulesTheTasksInReadingOrder) {
    TrueTime::Install(world);
    UserUtils::WriteProfileOnDevice(*FilledProfile(base));
    // The tasks reach the clock while the text is read, in the order of the elements, so life
    // leads.
    auto read = UserUtils::ReadProfileFromDevice();
    EXPECT_EQ(RegisteredIds(),
              (std::vector<std::string>{"Life", "OnlineRewardSchedule", "FreeCoinSchedule", "FreeCoinVideoSchedule",
                                        "FreeGemSchedule", "FreeGemVideoSchedule", "CommonChestSchedule",
                                        "EpicChestSchedule", "OnedaySchedule", "FreeSpinVideoSchedule",
                                        "X2SuperSaleSchedule", "SaleHeroSchedule"}));
    // Installing it registers everything again; the second start repeats the first.
    const std::string stored = GetString(UserUtils::kProfileKey);
    CurrentUser::SetMain(read);
    EXPECT_EQ(GetString(UserUtils::kProfileKey), stored);
    // Twelve, not twenty-four: the repeated registration adds no second copy of a task.
    EXPECT_EQ(TrueTime::RegisteredTasks().size(), 12u);
}

TEST_F(Profile, ABrandNewProfileStartsItsSelfStartingTimers) {
    TrueTime::Install(world);
    // Nothing is stored yet, so the read hands over a new profile and SetMain starts its timers.
    CurrentUser::SetMain(UserUtils::ReadProfileFromDevice());
    auto user = CurrentUser::main();
    const DateTime now = TrueTime::Now();
    EXPECT_EQ(user->_freeCoinSchedule.ExpiredTime, now + TimeSpan(6, 0, 0));
    EXPECT_EQ(user->_freeGemSchedule.ExpiredTime, now + TimeSpan(6, 0, 0));
    EXPECT_EQ(user->_EpicChestSchedule.ExpiredTime, now + TimeSpan(3, 0, 0, 0));
    EXPECT_EQ(user->_OnedaySchedule.ExpiredTime, now + TimeSpan(1, 0, 0, 0));
    EXPECT_EQ(user->onlineRewardSchedule.ExpiredTime, now + TimeSpan(0, 0, 30));
    EXPECT_FALSE(user->_freeCoinVideoSchedule.IsCounDown());
    EXPECT_FALSE(user->_CommonChestSchedule.IsCounDown());
    EXPECT_FALSE(user->_SaleHeroSchedule.IsCountDown());
    // ...and what it stored reads back the same.
    ExpectSameFields(*user, *UserUtils::ReadProfileFromDevice());
}

TEST_F(Profile, AssistantInstallsTheStoredProfile) {
    UserUtils::WriteProfileOnDevice(*FilledProfile(base));
    EXPECT_EQ(CurrentUser::main(), nullptr);
    // Adding the component is enough: the stored profile is installed before the call returns,
    // with no frame stepped.
    auto& assistant = world.CreateObject("ProfileAssistant").AddComponent<ProfileAssistant>();
    EXPECT_EQ(ProfileAssistant::main(), &assistant);
    ASSERT_NE(CurrentUser::main(), nullptr);
    EXPECT_EQ(CurrentUser::main()->userID, "player-42");
}

TEST_F(Profile, ClearingDataDeletesTheStoredProfileAndInstallsANewOne) {
    UserUtils::WriteProfileOnDevice(*FilledProfile(base));
    auto& assistant = world.CreateObject("ProfileAssistant").AddComponent<ProfileAssistant>();
    // Holding the old profile keeps its address in use, so the comparison below cannot be spoilt
    // by a new profile placed at the same address.
    const auto old = CurrentUser::main();
    assistant.ClearData();
    EXPECT_NE(CurrentUser::main(), old);
    ExpectNew(*CurrentUser::main());
    // Without a clock nothing has started the new profile yet, so nothing was written.
    EXPECT_FALSE(HasKey(UserUtils::kProfileKey));
    EXPECT_FALSE(HasKey(UserUtils::kChecksumKey));
}

TEST_F(Profile, AReplacedProfileLivesOnlyWhileTheClockHoldsItsTasks) {
    TrueTime::Install(world);
    UserUtils::WriteProfileOnDevice(*FilledProfile(base));
    auto& assistant = world.CreateObject("ProfileAssistant").AddComponent<ProfileAssistant>();
    // Weak on purpose: a strong reference would keep the old profile alive and hide who else holds
    // it.
    std::weak_ptr<CurrentUser> old = CurrentUser::main();
    world.StepFrames(3);
    // Taken right before the clearing, because the new timers count from that moment and not from
    // the frames stepped later.
    const DateTime clearedAt = TrueTime::Now();
    assistant.ClearData();  // every task of the old profile is replaced by the new one's
    // Would fail if the clock still held a task that keeps the old profile alive.
    EXPECT_TRUE(old.expired());
    world.StepFrames(3);
    EXPECT_EQ(CurrentUser::main()->_freeCoinSchedule.ExpiredTime, clearedAt + TimeSpan(6, 0, 0));
    EXPECT_TRUE(HasKey(UserUtils::kProfileKey));  // the new profile's start saved it
}

TEST_F(Profile, TheInstalledProfileBelongsToItsWorld) {
    CurrentUser::SetMain(CurrentUser::New());
    {
        // The newer world is the current one while it lives and has no profile; when the block
        // ends, the first world and its profile are current again.
        engine::World other;
        EXPECT_EQ(CurrentUser::main(), nullptr);
    }
    EXPECT_NE(CurrentUser::main(), nullptr);
}

}  // namespace
