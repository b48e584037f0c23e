/*
 * Checks the device layer: how a locale text becomes a language number, how the device id is made,
 * stored and read back, and how requests to the system are recorded. The locale tests are tables
 * of input and expected result. The id tests build several devices over one temporary folder, so
 * that each construction stands for a new start of the program and a counter shows whether a fresh
 * id was made. The remaining tests cover defaults, refused values, links and the reading of the
 * host's environment.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// The numbers are stored by the game (the "language" setting), so they are a
// file format, not an implementation detail.
static_assert(static_cast<int>(SystemLanguage::Afrikaans) == 0);
static_assert(static_cast<int>(SystemLanguage::English) == 10);
static_assert(static_cast<int>(SystemLanguage::French) == 14);
static_assert(static_cast<int>(SystemLanguage::German) == 15);
static_assert(static_cast<int>(SystemLanguage::Italian) == 21);
static_assert(static_cast<int>(SystemLanguage::Japanese) == 22);
static_assert(static_cast<int>(SystemLanguage::Korean) == 23);
static_assert(static_cast<int>(SystemLanguage::Portuguese) == 28);
static_assert(static_cast<int>(SystemLanguage::Russian) == 30);
static_assert(static_cast<int>(SystemLanguage::Spanish) == 34);
static_assert(static_cast<int>(SystemLanguage::Vietnamese) == 39);
static_assert(static_cast<int>(SystemLanguage::ChineseSimplified) == 40);
static_assert(static_cast<int>(SystemLanguage::ChineseTraditional) == 41);
// The highest number, so the values 0 to 41 are the real languages. The name test further down
// loops up to this one and counts 42 names.
static_assert(static_cast<int>(SystemLanguage::Unknown) == 42);

// Binary mode keeps line ends as they are, so the newline after an id can be compared. A file that
// can't be opened reads as an empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes by size and not up to a terminator, since one of the damaged contents has a zero byte in
// its middle.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct LocaleCase {
    const char* locale;
    SystemLanguage expected;
};

class SystemLanguageFromLocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(SystemLanguageFromLocaleTest, MapsTheLocaleToTheEngineNumbering) {
    EXPECT_EQ(SystemLanguageFromLocale(GetParam().locale), GetParam().expected)
        << '"' << GetParam().locale << "\" gave " << SystemLanguageName(SystemLanguageFromLocale(GetParam().locale));
}

// Encoding and modifier are ignored, so "it_IT@euro" is Italian. Empty, "C" and "POSIX" mean
// English, and so does "@", which has nothing before its modifier, while "_" is Unknown. For
// Chinese a script outranks the region: zh_HK is traditional, zh-Hans-HK simplified, and a bare zh
// is neither. Case and surrounding space don't count. Old codes such as "iw" work beside "he", and
// full names as in "Japanese_Japan.932" are read too. A three-letter code is not cut to two: "fil"
// must not become Finnish.
INSTANTIATE_TEST_SUITE_P(
    Locales, SystemLanguageFromLocaleTest,
    ::testing::Values(LocaleCase{"ja_JP.UTF-8", SystemLanguage::Japanese}, LocaleCase{"pt_BR", SystemLanguage::Portuguese},
                      LocaleCase{"pt_PT.UTF-8@euro", SystemLanguage::Portuguese},
                      LocaleCase{"es", SystemLanguage::Spanish}, LocaleCase{"es_MX.UTF-8", SystemLanguage::Spanish},
                      LocaleCase{"vi_VN", SystemLanguage::Vietnamese}, LocaleCase{"C", SystemLanguage::English},
                      LocaleCase{"C.UTF-8", SystemLanguage::English}, LocaleCase{"POSIX", SystemLanguage::English},
                      LocaleCase{"", SystemLanguage::English}, LocaleCase{"en_US.UTF-8", SystemLanguage::English},
                      LocaleCase{"en-GB", SystemLanguage::English}, LocaleCase{"fr_CA", SystemLanguage::French},
                      LocaleCase{"de_DE.ISO-8859-1", SystemLanguage::German},
                      LocaleCase{"it_IT@euro", SystemLanguage::Italian},
                      LocaleCase{"ko_KR.EUC-KR", SystemLanguage::Korean},
                      LocaleCase{"ru_RU.KOI8-R", SystemLanguage::Russian},
                      LocaleCase{"uk_UA", SystemLanguage::Ukrainian}, LocaleCase{"af_ZA", SystemLanguage::Afrikaans},
                      LocaleCase{"eu_ES", SystemLanguage::Basque},
                      LocaleCase{"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
                      LocaleCase{"zh_SG", SystemLanguage::ChineseSimplified},
                      LocaleCase{"zh_TW.Big5", SystemLanguage::ChineseTraditional},
                      LocaleCase{"zh_HK", SystemLanguage::ChineseTraditional},
                      LocaleCase{"zh-Hans-HK", SystemLanguage::ChineseSimplified},
                      LocaleCase{"zh-Hant", SystemLanguage::ChineseTraditional},
                      LocaleCase{"zh", SystemLanguage::Chinese},
                      LocaleCase{"sr_RS@latin", SystemLanguage::SerboCroatian},
                      LocaleCase{"hr_HR", SystemLanguage::SerboCroatian},
                      LocaleCase{"nb_NO.UTF-8", SystemLanguage::Norwegian},
                      LocaleCase{"nn_NO", SystemLanguage::Norwegian}, LocaleCase{"iw_IL", SystemLanguage::Hebrew},
                      LocaleCase{"he_IL", SystemLanguage::Hebrew}, LocaleCase{"in_ID", SystemLanguage::Indonesian},
                      LocaleCase{"JA_jp", SystemLanguage::Japanese}, LocaleCase{" ja_JP\n", SystemLanguage::Japanese},
                      LocaleCase{"Japanese_Japan.932", SystemLanguage::Japanese},
                      LocaleCase{"Spanish", SystemLanguage::Spanish}, LocaleCase{"xx_YY", SystemLanguage::Unknown},
                      LocaleCase{"fil_PH", SystemLanguage::Unknown}, LocaleCase{"_", SystemLanguage::Unknown},
                      LocaleCase{"@", SystemLanguage::English}));

TEST(SystemLanguageTest, EveryLanguageNameReadsBackAsItself) {
    // A set, so two languages sharing a name would make the count fall short of 42. It holds views
    // and not copies, so it relies on the names outliving the loop.
    std::set<std::string_view> names;
    for (int i = 0; i < static_cast<int>(SystemLanguage::Unknown); ++i) {
        const auto language = static_cast<SystemLanguage>(i);
        names.insert(SystemLanguageName(language));
        EXPECT_EQ(SystemLanguageFromLocale(SystemLanguageName(language)), language) << SystemLanguageName(language);
    }
    EXPECT_EQ(names.size(), 42u);
    EXPECT_EQ(SystemLanguageName(SystemLanguage::Unknown), "Unknown");
    // A number that belongs to no language must still give a name, since numbers also come from
    // stored settings.
    EXPECT_EQ(SystemLanguageName(static_cast<SystemLanguage>(99)), "Unknown");
}

TEST(SystemLanguageTest, MessagesLocaleFollowsThePosixOrder) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    // LC_ALL outranks LC_MESSAGES, which outranks LANG, and an empty value counts as not set. If
    // all three are empty the result is empty, which the locale mapping above turns into English.
    const std::vector<Case> cases = {
        {"ja_JP", "es_ES", "vi_VN", "ja_JP"},
        {"", "es_ES", "vi_VN", "es_ES"},
        {"", "", "vi_VN", "vi_VN"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(MessagesLocale(c.lcAll, c.lcMessages, c.lang), c.expected);
}

class DeviceIdTest : public ::testing::Test {
protected:
    // Hands out 000...01, 000...02, ... and counts the calls.
    Device::Config Config() {
        // Each call builds a fresh configuration over the same folder and the same counter. Two
        // devices made from it are therefore two starts of one installation, and made_ tells how
        // many ids were needed. The data folder does not exist yet, so the device has to create
        // it.
        Device::Config config;
        config.dataDir = dir_.path() / "data";
        config.newDeviceId = [this] {
            ++made_;
            std::string id = std::to_string(made_);
            // Pads to 32 characters, the length of a valid id: for the first one 31 zeros and "1".
            // Decimal digits are also hex digits, so the result passes the validity check when
            // read back.
            return std::string(32 - id.size(), '0') + id;
        };
        return config;
    }
    [[nodiscard]] fs::path IdFile() const { return dir_.path() / "data" / "device_id"; }

    testsupport::TempDir dir_{"brawl-device"};
    int made_ = 0;
};

TEST_F(DeviceIdTest, IsMadeOnceAndKeptAcrossStarts) {
    const Device first(Config());
    EXPECT_EQ(first.DeviceId(), "00000000000000000000000000000001");
    ASSERT_TRUE(fs::exists(IdFile()));
    // No temporary file may be left beside the id once it is stored.
    EXPECT_FALSE(fs::exists(dir_.path() / "data" / "device_id.tmp"));

    const Device second(Config());
    EXPECT_EQ(second.DeviceId(), first.DeviceId());
    EXPECT_EQ(made_, 1);
}

TEST_F(DeviceIdTest, TheSystemSourceMakesDistinctValidIds) {
    // Leaves newDeviceId unset, so the ids come from the device's own source and not from the
    // counter.
    Device::Config config;
    config.dataDir = dir_.path() / "a";
    const Device first(config);
    config.dataDir = dir_.path() / "b";
    const Device second(config);
    EXPECT_TRUE(Device::IsValidDeviceId(first.DeviceId())) << first.DeviceId();
    EXPECT_TRUE(Device::IsValidDeviceId(second.DeviceId())) << second.DeviceId();
    EXPECT_NE(first.DeviceId(), second.DeviceId());
    // Back to the first folder: its id is read again, unaffected by the second one.
    config.dataDir = dir_.path() / "a";
    EXPECT_EQ(Device(config).DeviceId(), first.DeviceId());
}

TEST_F(DeviceIdTest, ADamagedFileGivesANewIdWithALogLine) {
    // The last entry has the right length, 16 + 1 + 15 = 32, so only its zero byte makes it
    // invalid. Its literal is split because "\0" followed by "12" would be read as the single
    // octal escape \012, and the length is given because the string would otherwise stop at the
    // zero byte. An empty file also counts as damaged.
    const std::vector<std::string> damaged = {
        "",
        "\n",
        "not an id",
        "0123456789abcdef0123456789abcde",    // 31 characters
        "0123456789abcdef0123456789abcdef0",  // 33 characters
        "0123456789abcdeg0123456789abcdef",   // not hex
        std::string("0123456789abcdef\0" "123456789abcdef", 32),
    };
    for (const std::string& content : damaged) {
        SCOPED_TRACE(content);
        fs::create_directories(IdFile().parent_path());
        WriteBytes(IdFile(), content);
        // The counter runs on through the loop, so each round compares against its own starting
        // value: exactly one new id per damaged file.
        const int before = made_;
        LogCapture log;
        const Device device(Config());
        EXPECT_EQ(made_, before + 1);
        EXPECT_TRUE(Device::IsValidDeviceId(device.DeviceId()));
        // Exactly one line, so replacing the file must not log anything more, and it is a warning
        // because the old id is lost.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_TRUE(log.Contains("device_id"));
        // The new id replaces the damaged one for good.
        EXPECT_EQ(Device(Config()).DeviceId(), device.DeviceId());
        EXPECT_EQ(made_, before + 1);
    }
}

TEST_F(DeviceIdTest, SurroundingSpaceAndCapitalsAreAccepted) {
    fs::create_directories(IdFile().parent_path());
    // The text is trimmed and put into lower case before the check. No new id and no log line
    // means the file is accepted as it stands, though its bytes differ from what the device
    // writes.
    WriteBytes(IdFile(), "  0123456789ABCDEF0123456789abcdef\r\n");
    LogCapture log;
    EXPECT_EQ(Device(Config()).DeviceId(), "0123456789abcdef0123456789abcdef");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(made_, 0);
}

TEST_F(DeviceIdTest, AnInjectedIdTouchesNoFile) {
    Device::Config config = Config();
    // Not 32 hex characters, yet it is used as given: an injected id skips the check as well as
    // the file.
    config.deviceId = "test-device";
    EXPECT_EQ(Device(config).DeviceId(), "test-device");
    EXPECT_FALSE(fs::exists(IdFile()));
    EXPECT_EQ(made_, 0);
}

TEST_F(DeviceIdTest, AnUnwritableFolderKeepsTheIdForThisRunOnly) {
    // With a plain file in its place the folder can't be created. The device still gets an id and
    // only warns that it won't last.
    WriteBytes(dir_.path() / "data", "a file where the folder should be");
    LogCapture log;
    const Device device(Config());
    EXPECT_EQ(device.DeviceId(), "00000000000000000000000000000001");
    EXPECT_TRUE(log.Contains("this run only"));
}

TEST(DeviceTest, DefaultsAndRecordedRequests) {
    Device device(Device::Config{});
    EXPECT_EQ(device.Version(), "1.2");
    EXPECT_EQ(device.Language(), SystemLanguage::English);
    EXPECT_EQ(device.ScreenWidth(), 1280);
    EXPECT_EQ(device.ScreenHeight(), 720);
    EXPECT_TRUE(device.Headless());
    EXPECT_TRUE(Device::IsValidDeviceId(device.DeviceId()));
    EXPECT_EQ(device.SleepTimeout(), Device::kSystemSetting);
    EXPECT_EQ(device.TargetFrameRate(), Device::kSystemSetting);
    EXPECT_TRUE(device.InstalledApplications().empty());

    // These calls only record what the game asks for, so the getters below give back the request.
    device.SetSleepTimeout(Device::kSleepNever);
    device.SetTargetFrameRate(60);
    device.Vibrate();
    device.Vibrate();
    EXPECT_FALSE(device.QuitRequested());
    // Sets a flag and returns. Ending the program is left to whoever reads the flag, which is why
    // the checks after it still run.
    device.Quit();
    EXPECT_EQ(device.SleepTimeout(), Device::kSleepNever);
    EXPECT_EQ(device.TargetFrameRate(), 60);
    EXPECT_EQ(device.VibrateCount(), 2);
    EXPECT_TRUE(device.QuitRequested());
}

TEST(DeviceTest, ScreenSizeRefusesNonPositiveValues) {
    // Only the size is named, so the other fields keep their defaults.
    Device device(Device::Config{.screenWidth = 2165, .screenHeight = 1000});
    EXPECT_EQ(device.ScreenWidth(), 2165);
    device.SetScreenSize(1024, 768);
    LogCapture log;
    // One bad side refuses the whole pair. The size stays at 1024 x 768, and each refusal is
    // logged.
    device.SetScreenSize(0, 768);
    device.SetScreenSize(1024, -1);
    EXPECT_EQ(log.Count("ignoring screen size"), 2);
    EXPECT_EQ(device.ScreenWidth(), 1024);
    EXPECT_EQ(device.ScreenHeight(), 768);

    // Has to exist before the device below, because the warning comes from its constructor. There
    // a bad size falls back to the default 1280 x 720, as no earlier size could be kept.
    LogCapture configLog;
    Device bad(Device::Config{.screenWidth = 0, .screenHeight = 0});
    EXPECT_EQ(bad.ScreenWidth(), 1280);
    EXPECT_EQ(bad.ScreenHeight(), 720);
    EXPECT_TRUE(configLog.Contains("not positive"));
}

TEST(DeviceTest, HeadlessOpenUrlOnlyRecordsTheLinks) {
    Device device(Device::Config{.language = SystemLanguage::Japanese, .headless = true});
    EXPECT_EQ(device.Language(), SystemLanguage::Japanese);
    // Quotes, "&", ";" and spaces mean something to a shell. The list must give them back
    // unchanged and in order.
    const std::vector<std::string> links = {
        "https://example.com/store?id=com.example.game&x='1'",
        "market://details?id=com.example.game",
        "https://example.com/a; rm -rf ~",
    };
    for (const std::string& link : links) device.OpenURL(link);
    LogCapture log;
    // An empty link is refused with a log line and not listed, so the list still equals the three
    // links above.
    device.OpenURL("");
    EXPECT_TRUE(log.Contains("refusing"));
    EXPECT_EQ(device.OpenedUrls(), links);
}

// A store link has no opener on a desktop: one warning, and the system is never asked.
TEST(DeviceTest, DesktopRefusesLinksItCannotOpen) {
    // Headless is off here, so the refusal comes from the kind of link and not from the headless
    // mode.
    Device device(Device::Config{.headless = false});
    for (const char* link : {"market://details?id=com.example.game", "fb://page/example"}) {
        LogCapture log;
        device.OpenURL(link);
        EXPECT_TRUE(log.Contains("cannot open")) << link;
    }
    EXPECT_EQ(device.OpenedUrls().size(), 2u) << "every link asked for is still listed";
}

// Restores one environment variable when the test ends.
class ScopedEnv {
public:
    // A null value means the variable is removed for the time being. The old value is copied into
    // a string because the pointer from getenv may no longer be valid once the environment
    // changes. The name is kept as a pointer only, so it has to outlive this object, as a literal
    // does.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // A variable that was not set before is removed again and not left as an empty string.
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, perhaps after another value had been set.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DeviceTest, ForHostReadsTheLocaleAndTheDataFolder) {
    testsupport::TempDir dir{"brawl-device"};
    {
        // LC_ALL must be cleared, or a value from the machine running the tests would win over the
        // two below. LC_MESSAGES then beats LANG, so the language is Vietnamese and not Japanese.
        ScopedEnv all("LC_ALL", nullptr);
        ScopedEnv messages("LC_MESSAGES", "vi_VN.UTF-8");
        ScopedEnv lang("LANG", "ja_JP.UTF-8");
        const Device device = Device::ForHost(dir.path(), true);
        EXPECT_EQ(device.Language(), SystemLanguage::Vietnamese);
        EXPECT_TRUE(device.Headless());
        // The id is stored directly in the given folder, followed by one newline.
        EXPECT_EQ(ReadBytes(dir.path() / "device_id"), device.DeviceId() + "\n");
    }
    // The inner scope has put the machine's own values back, so all three are cleared anew. With
    // none set the language falls back to English.
    ScopedEnv all("LC_ALL", nullptr);
    ScopedEnv messages("LC_MESSAGES", nullptr);
    ScopedEnv lang("LANG", nullptr);
    // Asks for the configuration alone, without building a device, so this part rests on the
    // environment and the flag.
    EXPECT_EQ(Device::HostConfig(dir.path(), false).language, SystemLanguage::English);
    EXPECT_FALSE(Device::HostConfig(dir.path(), false).headless);
}

}  // namespace
}  // namespace engine
