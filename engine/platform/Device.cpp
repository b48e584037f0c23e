/*
 * Describes the machine the game runs on: its language, a lasting device id, the screen size and
 * the opening of links. HostConfig reads the locale from the environment and passes it through
 * SystemLanguageFromLocale, and the Device constructor then settles the id and the screen size.
 * The id comes from the config, else from the data folder's file, else from a caller's generator
 * or random numbers. Bad input is mostly logged and replaced by a fallback, so construction goes
 * on.
 */
#include "engine/platform/Device.h"

#include "engine/platform/AtomicFile.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// The position of a name is the numeric value of its SystemLanguage, since the code casts between
// the two, so the order must follow the enum. The last entry also answers for values out of range.
constexpr std::array<std::string_view, 43> kLanguageNames = {
    "Afrikaans", "Arabic",     "Basque",  "Belarusian",   "Bulgarian",         "Catalan",           "Chinese",
    "Czech",     "Danish",     "Dutch",   "English",      "Estonian",          "Faroese",           "Finnish",
    "French",    "German",     "Greek",   "Hebrew",       "Hungarian",         "Icelandic",         "Indonesian",
    "Italian",   "Japanese",   "Korean",  "Latvian",      "Lithuanian",        "Norwegian",         "Polish",
    "Portuguese", "Romanian",  "Russian", "SerboCroatian", "Slovak",           "Slovenian",         "Spanish",
    "Swedish",   "Thai",       "Turkish", "Ukrainian",    "Vietnamese",        "ChineseSimplified", "ChineseTraditional",
    "Unknown",
};

// Codes are compared exactly with a lower-cased language part, so an entry must be in lower case
// to be found.
struct LanguageCode {
    std::string_view code;
    SystemLanguage language;
};

// ISO 639 codes of the languages in our numbering, with the older codes some
// systems still report (iw, in) and the members of the Serbo-Croatian group.
constexpr LanguageCode kLanguageCodes[] = {
    {"af", SystemLanguage::Afrikaans},  {"ar", SystemLanguage::Arabic},         {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian},      {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},         {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},    {"et", SystemLanguage::Estonian},       {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},    {"fr", SystemLanguage::French},         {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},      {"he", SystemLanguage::Hebrew},         {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},  {"is", SystemLanguage::Icelandic},      {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},        {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},     {"lv", SystemLanguage::Latvian},        {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian},  {"nb", SystemLanguage::Norwegian},      {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese},     {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},    {"sh", SystemLanguage::SerboCroatian},  {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},  {"es", SystemLanguage::Spanish},        {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},        {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese}, {"zh", SystemLanguage::Chinese},
};

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Returns a view into the caller's text, not a copy, so the result is valid only as long as that
// text.
std::string_view Trim(std::string_view text) {
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Script and region subtags pick the written form; a bare "zh" stays Chinese.
SystemLanguage ChineseVariant(const std::vector<std::string>& subtags) {
    // Scripts are searched through the whole list before any region is looked at, so an explicit
    // script wins: "zh-Hant-CN" gives ChineseTraditional although its region is cn.
    for (const std::string& tag : subtags) {
        if (tag == "hans") return SystemLanguage::ChineseSimplified;
        if (tag == "hant") return SystemLanguage::ChineseTraditional;
    }
    for (const std::string& tag : subtags) {
        if (tag == "cn" || tag == "sg") return SystemLanguage::ChineseSimplified;
        if (tag == "tw" || tag == "hk" || tag == "mo") return SystemLanguage::ChineseTraditional;
    }
    return SystemLanguage::Chinese;
}

std::string RandomDeviceId() {
    std::random_device entropy;
    std::string id;
    // Four draws of 32 bits at eight zero-padded digits each make the 32 characters
    // IsValidDeviceId asks for; without the padding a draw of 0x1f would add only two.
    for (int i = 0; i < 4; ++i) id += fmt::format("{:08x}", static_cast<std::uint32_t>(entropy()));
    return id;
}

std::optional<std::string> ReadSmallFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // Reading stops at 256 bytes, ample for an id and its newline, so an oversized file is never
    // loaded whole.
    std::string content(256, '\0');
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    // A file shorter than the buffer sets the end and fail bits but not the bad bit, so only a
    // real read error gives nullopt. An empty file gives an empty string, which lets the caller's
    // log tell "empty" from "unreadable".
    if (in.bad()) return std::nullopt;
    content.resize(static_cast<std::size_t>(in.gcount()));
    return content;
}

std::string MakeDeviceId(const std::function<std::string()>& newDeviceId) {
    if (newDeviceId) {
        std::string id = newDeviceId();
        // The generator is asked once, and its answer must already be in lower case: unlike the id
        // file's text, it is not converted first.
        if (Device::IsValidDeviceId(id)) return id;
        LogWarning(fmt::format("[Device] injected device id \"{}\" is not 32 lower-case hex characters; "
                               "using a random one",
                               id));
    }
    return RandomDeviceId();
}

// The id is made once per install and kept beside the player's data, so it
// stays the same from one start to the next.
std::string LoadOrCreateDeviceId(const fs::path& dataDir, const std::function<std::string()>& newDeviceId) {
    const fs::path path = dataDir / "device_id";
    std::error_code ec;
    if (fs::exists(path, ec)) {
        std::optional<std::string> content = ReadSmallFile(path);
        // Trimming removes the newline written below, and lowering accepts a file whose hex digits
        // were typed in capitals.
        std::string id = content ? Lower(Trim(*content)) : std::string();
        if (Device::IsValidDeviceId(id)) return id;
        LogWarning(fmt::format("[Device] device id file {} is {}; making a new id", path.string(),
                               !content ? "unreadable" : (Trim(*content).empty() ? "empty" : "damaged")));
    } else {
        LogInfo(fmt::format("[Device] no device id in {} yet; making one", dataDir.string()));
    }

    std::string id = MakeDeviceId(newDeviceId);
    // A failure here is not checked on its own, because the write that follows then fails too and
    // logs the reason.
    fs::create_directories(dataDir, ec);
    std::string error;
    // The id is returned even when it cannot be saved, so the next start will make a different
    // one.
    if (!WriteFileAtomically(path, id + "\n", error)) {
        LogWarning(fmt::format("[Device] cannot write device id file {} ({}); the id lasts for this run only",
                               path.string(), error));
    }
    return id;
}

std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable becomes an empty view, as building a string_view from a null pointer is
    // undefined. The view points into the environment, so it must be used before that variable
    // changes.
    return value == nullptr ? std::string_view() : std::string_view(value);
}

}  // namespace

// Splits a locale name into a language part and lower-case subtags, then looks the language up
// first by code and then by English name. For "zh_TW.UTF-8" the codeset is cut, leaving the
// language "zh" and the subtag "tw", which gives ChineseTraditional.
SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    locale = Trim(locale);
    // "lang_REGION.codeset@modifier": the codeset never tells the language.
    std::string_view modifier;
    // The modifier stands after the codeset, so it has to be taken off before the cut at the dot,
    // which would throw it away.
    if (auto at = locale.find('@'); at != std::string_view::npos) {
        modifier = locale.substr(at + 1);
        locale = locale.substr(0, at);
    }
    if (auto dot = locale.find('.'); dot != std::string_view::npos) locale = locale.substr(0, dot);
    // C and POSIX name the untranslated default locale, so they count as English, as does an empty
    // name.
    if (locale.empty() || locale == "C" || locale == "POSIX") return SystemLanguage::English;

    std::vector<std::string> subtags;
    std::string language;
    std::size_t start = 0;
    // The bound includes the size so that the last part is handled too. "zh-Hant-TW" has 10
    // characters: parts start at 0, 3 and 8, and the last one moves start to 11, which ends the
    // loop.
    while (start <= locale.size()) {
        std::size_t end = locale.find_first_of("_-", start);
        if (end == std::string_view::npos) end = locale.size();
        std::string part = Lower(locale.substr(start, end - start));
        if (language.empty() && subtags.empty()) {
            language = std::move(part);
        } else {
            subtags.push_back(std::move(part));
        }
        start = end + 1;
    }
    // The modifier joins the subtags, so a script given there, as in "zh@hant", also picks the
    // written form.
    if (!modifier.empty()) subtags.push_back(Lower(modifier));

    for (const LanguageCode& entry : kLanguageCodes) {
        if (entry.code == language) {
            return entry.language == SystemLanguage::Chinese ? ChineseVariant(subtags) : entry.language;
        }
    }
    // Some systems name the language in English ("Japanese_Japan.932").
    for (std::size_t i = 0; i < kLanguageNames.size(); ++i) {
        const auto candidate = static_cast<SystemLanguage>(i);
        // "Japanese_Japan.932" arrives here as "japanese" and matches its lower-cased name.
        // Unknown is left out as it is no language to find.
        if (candidate != SystemLanguage::Unknown && Lower(kLanguageNames[i]) == language) {
            return candidate == SystemLanguage::Chinese ? ChineseVariant(subtags) : candidate;
        }
    }
    // A language in neither table gives Unknown, not English, so the caller can tell it from a
    // missing locale.
    return SystemLanguage::Unknown;
}

// Follows the POSIX precedence: LC_ALL overrides the single category, and LANG is the default. An
// empty value counts as unset, so LC_ALL="" with LANG="fr_FR" gives "fr_FR".
std::string_view MessagesLocale(std::string_view lcAll, std::string_view lcMessages, std::string_view lang) {
    if (!lcAll.empty()) return lcAll;
    if (!lcMessages.empty()) return lcMessages;
    return lang;
}

std::string_view SystemLanguageName(SystemLanguage language) {
    // A negative value turns into a huge index here, so the bounds check below catches it along
    // with values that are too large.
    const auto index = static_cast<std::size_t>(language);
    return index < kLanguageNames.size() ? kLanguageNames[index] : kLanguageNames.back();
}

// Accepts exactly 32 characters from 0-9 and a-f; capitals are refused, so callers that want to
// allow them must lower the text first.
bool Device::IsValidDeviceId(std::string_view id) {
    if (id.size() != 32) return false;
    for (char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

Device::Device(Config config)
    : language_(config.language),
      deviceId_(std::move(config.deviceId)),
      version_(std::move(config.version)),
      productName_(std::move(config.productName)),
      headless_(config.headless),
      screenWidth_(config.screenWidth),
      screenHeight_(config.screenHeight) {
    // An id given in the config is used as it stands, without the format check. Only an empty one
    // is made or loaded, and without a data folder it is not saved.
    if (deviceId_.empty()) {
        deviceId_ = config.dataDir.empty() ? MakeDeviceId(config.newDeviceId)
                                           : LoadOrCreateDeviceId(config.dataDir, config.newDeviceId);
    }
    // Both sides are replaced together, so 1920x0 becomes 1280x720 and not 1920x720, which keeps
    // the fallback's proportions.
    if (screenWidth_ <= 0 || screenHeight_ <= 0) {
        LogWarning(fmt::format("[Device] screen size {}x{} is not positive; using 1280x720", screenWidth_,
                               screenHeight_));
        screenWidth_ = 1280;
        screenHeight_ = 720;
    }
}

Device::Config Device::HostConfig(const fs::path& dataDir, bool headless) {
    Config config;
    const std::string_view locale = MessagesLocale(Env("LC_ALL"), Env("LC_MESSAGES"), Env("LANG"));
    config.language = SystemLanguageFromLocale(locale);
    config.headless = headless;
    config.dataDir = dataDir;
    return config;
}

Device Device::ForHost(const fs::path& dataDir, bool headless) { return Device(HostConfig(dataDir, headless)); }

void Device::SetScreenSize(int width, int height) {
    // A bad size leaves both values as they were, so the stored size stays positive after
    // construction.
    if (width <= 0 || height <= 0) {
        LogWarning(fmt::format("[Device] ignoring screen size {}x{}; keeping {}x{}", width, height, screenWidth_,
                               screenHeight_));
        return;
    }
    screenWidth_ = width;
    screenHeight_ = height;
}

void Device::OpenURL(std::string_view url) {
    // SDL takes a null-terminated string, so a link with a NUL inside would be cut there and a
    // different address opened.
    if (url.empty() || url.find('\0') != std::string_view::npos) {
        LogWarning("[Device] OpenURL: refusing an empty or malformed link");
        return;
    }
    // Recorded before the checks below, so the list also holds links that are not opened, such as
    // those asked for in headless mode.
    openedUrls_.emplace_back(url);
    if (headless_) {
        LogInfo(fmt::format("[Device] OpenURL (headless, not opened): {}", url));
        return;
    }
    // A store or app link ("market://", "fb://") has no opener on a desktop:
    // said once in the log, and nothing else happens.
    if (!url.starts_with("https://") && !url.starts_with("http://")) {
        LogWarning(fmt::format("[Device] OpenURL: this desktop cannot open {}", url));
        return;
    }
    // SDL hands the link to the desktop's opener directly, with no shell that
    // could read anything in it as a command.
    if (SDL_OpenURL(openedUrls_.back().c_str()) != 0) {
        LogWarning(fmt::format("[Device] OpenURL {} failed: {}", url, SDL_GetError()));
    }
}

}  // namespace engine
