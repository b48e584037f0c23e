#pragma once
// Facts about the device the game runs on and the few things it can ask of it.
//
// One Device belongs to one World. Everything it reports comes from its Config,
// so a test builds one with the facts it wants; Device::ForHost fills the Config
// from the machine (locale, the data folder's device id). Requests the game
// makes (open a link, vibrate, quit, keep the screen awake) are recorded so the
// loop, the debug panel and tests can read them back.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The engine's numbering of system languages; the game stores these numbers
// (the "language" setting), so the values must never change.
enum class SystemLanguage : int {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

// The language of a POSIX locale name ("ja_JP.UTF-8", "pt_BR", "es",
// "zh_TW.Big5", "sr@latin") or a BCP 47 tag ("zh-Hant-HK", "en-US"); English
// names ("Japanese") are understood too. "C", "POSIX" and "" mean English; a
// language outside the list gives Unknown.
[[nodiscard]] SystemLanguage SystemLanguageFromLocale(std::string_view locale);

// The locale that decides the messages language: the first non-empty of
// LC_ALL, LC_MESSAGES and LANG, as POSIX orders them.
[[nodiscard]] std::string_view MessagesLocale(std::string_view lcAll, std::string_view lcMessages,
                                              std::string_view lang);

// The language's English name ("Japanese"), for logs and the debug panel.
[[nodiscard]] std::string_view SystemLanguageName(SystemLanguage language);

class Device {
public:
    // Sleep time-out meaning the screen never dims while the game runs.
    static constexpr int kSleepNever = -1;
    // Sleep time-out and frame rate before the game sets them: the system's own.
    static constexpr int kSystemSetting = -2;

    struct Config {
        SystemLanguage language = SystemLanguage::English;
        // Empty: read from (or made once in) `dataDir`'s "device_id" file.
        std::string deviceId{};
        std::string version = "1.2";
        std::string productName = "Brawl";
        int screenWidth = 1280;
        int screenHeight = 720;
        // Headless devices record links instead of handing them to the system.
        bool headless = true;
        // Where the device id file lives; empty keeps a made id in memory only.
        std::filesystem::path dataDir{};
        // Makes a new device id (32 lower-case hex characters); empty uses the
        // system's entropy source. Tests inject a fixed one.
        std::function<std::string()> newDeviceId{};
    };

    explicit Device(Config config);

    // The Config for this machine: language from the environment's locale, the
    // id from `dataDir`, defaults for the rest (the renderer sets the screen).
    [[nodiscard]] static Config HostConfig(const std::filesystem::path& dataDir, bool headless);
    [[nodiscard]] static Device ForHost(const std::filesystem::path& dataDir, bool headless);

    [[nodiscard]] SystemLanguage Language() const { return language_; }
    [[nodiscard]] const std::string& DeviceId() const { return deviceId_; }
    [[nodiscard]] const std::string& Version() const { return version_; }
    [[nodiscard]] const std::string& ProductName() const { return productName_; }
    [[nodiscard]] bool Headless() const { return headless_; }

    [[nodiscard]] int ScreenWidth() const { return screenWidth_; }
    [[nodiscard]] int ScreenHeight() const { return screenHeight_; }
    // Called by the renderer when the window (or offscreen surface) changes
    // size; a size that is not positive is refused with a log line.
    void SetScreenSize(int width, int height);

    [[nodiscard]] int SleepTimeout() const { return sleepTimeout_; }
    void SetSleepTimeout(int seconds) { sleepTimeout_ = seconds; }
    [[nodiscard]] int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

    // Desktop: the system opens a web link in its browser (no shell is
    // involved); any other link is refused with a warning.
    // Headless: only recorded. Every link asked for is listed in OpenedUrls.
    void OpenURL(std::string_view url);
    [[nodiscard]] const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }

    // A haptic impulse; desktops have none, so it is only counted.
    void Vibrate() { ++vibrateCount_; }
    [[nodiscard]] int VibrateCount() const { return vibrateCount_; }

    // Package names of the applications installed beside the game; a desktop
    // has none the game could hand over to.
    [[nodiscard]] std::vector<std::string> InstalledApplications() const { return {}; }

    // Asks the loop to end after the current frame.
    void Quit() { quitRequested_ = true; }
    [[nodiscard]] bool QuitRequested() const { return quitRequested_; }

    // True for 32 lower-case hex characters, the form this device writes.
    [[nodiscard]] static bool IsValidDeviceId(std::string_view id);

private:
    SystemLanguage language_;
    std::string deviceId_;
    std::string version_;
    std::string productName_;
    bool headless_;
    int screenWidth_;
    int screenHeight_;
    int sleepTimeout_ = kSystemSetting;
    int targetFrameRate_ = kSystemSetting;
    std::vector<std::string> openedUrls_;
    int vibrateCount_ = 0;
    bool quitRequested_ = false;
};

}  // namespace engine
