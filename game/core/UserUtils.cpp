/*
 * Turns a profile into XML text, stores that text beside a checksum of it, and reads the pair
 * back. Loading recomputes the checksum over the stored text before it parses anything, so only a
 * matching text reaches the XML parser. The checksum walks the text as UTF-16 code units, so the
 * UTF-8 decoder here helps decide its value. A change to the decoding, the arithmetic or the
 * number format can make profiles already stored fail the comparison.
 */
#include "game/core/UserUtils.h"

#include <charconv>
#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/serial/Xml.h"
#include "game/core/CurrentUser.h"

namespace game {
namespace {

constexpr std::uint16_t kReplacement = 0xFFFD;

// Calls `emit` with each UTF-16 code unit of the UTF-8 text.
template <class Emit>
void ForEachUtf16Unit(std::string_view text, Emit&& emit) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::uint32_t code = 0;
        std::size_t length = 0;
        if (lead < 0x80) {
            code = lead;
            length = 1;
        } else if ((lead & 0xE0) == 0xC0) {
            code = lead & 0x1Fu;
            length = 2;
        } else if ((lead & 0xF0) == 0xE0) {
            code = lead & 0x0Fu;
            length = 3;
        } else if ((lead & 0xF8) == 0xF0) {
            code = lead & 0x07u;
            length = 4;
        } else {
            emit(kReplacement);
            ++i;
            continue;
        }
        // A sequence cut short by the end of the text fails here, before the loop could read past
        // it.
        bool valid = i + length <= n;
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            code = (code << 6) | (next & 0x3Fu);
        }
        // Smallest code point for each length, indexed by length. C0 80 decodes to 0, below 0x80,
        // so it is refused as overlong.
        static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))) valid = false;
        if (!valid) {
            emit(kReplacement);
            // Only the lead byte is skipped and the next one is tried afresh: C0 80 gives two
            // replacement units.
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            // Splits into a surrogate pair: U+1F600 leaves 0xF600, whose upper part 0x3D gives
            // 0xD83D and whose low ten bits 0x200 give 0xDE00.
            code -= 0x10000;
            emit(static_cast<std::uint16_t>(0xD800 + (code >> 10)));
            emit(static_cast<std::uint16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            emit(static_cast<std::uint16_t>(code));
        }
        i += length;
    }
}

}  // namespace

std::string UserUtils::ProfileText(const CurrentUser& user) {
    pugi::xml_document document;
    user.Serialize(document);
    return engine::XmlToString(document.document_element());
}

void UserUtils::WriteProfileOnDevice(const CurrentUser& user) {
    // The text is built once, so the checksum describes exactly what is stored.
    const std::string text = ProfileText(user);
    engine::PlayerPrefs::SetString(kProfileKey, text);
    engine::PlayerPrefs::SetString(kChecksumKey, ChecksumText(text));
    engine::PlayerPrefs::Save();
}

std::shared_ptr<CurrentUser> UserUtils::ReadProfileFromDevice() {
    if (!engine::PlayerPrefs::HasKey(kProfileKey)) return CurrentUser::New();
    const std::string text = engine::PlayerPrefs::GetString(kProfileKey);
    const std::string checksum = engine::PlayerPrefs::GetString(kChecksumKey);
    if (ChecksumText(text) != checksum) return CurrentUser::New();

    std::string error;
    // Stays null when parsing or deserializing fails, so both failures share the backup path
    // below.
    std::shared_ptr<CurrentUser> user;
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        error = std::string("not well-formed XML: ") + parsed.description() + " at byte " +
                std::to_string(parsed.offset);
    } else {
        user = CurrentUser::TryDeserialize(document.document_element(), &error);
    }
    if (user) return user;

    // The text is the player's and passed its checksum: keep it where the next
    // save cannot overwrite it, so it can still be looked at or mended.
    engine::PlayerPrefs::SetString(kBackupKey, text);
    engine::PlayerPrefs::SetString(kBackupChecksumKey, checksum);
    engine::LogWarning(std::string("[UserUtils] the stored profile cannot be read (") + error + "); it is kept in \"" +
                       kBackupKey + "\" and a new profile is used");
    return CurrentUser::New();
}

// The backup keys stay, so a profile set aside earlier survives.
void UserUtils::RemoveProfileFromDevice() {
    engine::PlayerPrefs::DeleteKey(kProfileKey);
    engine::PlayerPrefs::DeleteKey(kChecksumKey);
}

double UserUtils::Checksum(std::string_view text) {
    double sum = 0.0;
    std::uint32_t previous = 0;
    std::uint32_t position = 0;
    // For "AB" the terms are 65 * 1 + 0 = 65 and 66 * 2 + 65 * 31 = 2147, so the sum is 2212. A
    // term of 2621465535 is past the signed range and counts as -1673501761.
    ForEachUtf16Unit(text, [&](std::uint16_t code) {
        // Unsigned arithmetic wraps by definition; the cast reads it as signed 32-bit.
        const std::uint32_t term = static_cast<std::uint32_t>(code) * (position + 1u) + previous * 31u;
        sum += static_cast<double>(static_cast<std::int32_t>(term));
        previous = code;
        ++position;
    });
    return sum;
}

std::string UserUtils::ChecksumText(std::string_view text) {
    char buffer[40];
    // to_chars never looks at the locale.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, Checksum(text), std::chars_format::general, 15);
    if (error != std::errc()) return "0";
    std::string result(buffer, end);
    // Large sums come out with an exponent, and the stored form has it in upper case: 1E+15.
    for (char& c : result)
        if (c == 'e') c = 'E';
    return result;
}

}  // namespace game
