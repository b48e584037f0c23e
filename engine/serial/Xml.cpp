/*
 * Writes pugixml trees as text and reads them back; both XmlToString overloads share the same
 * flags, writer and trimming, so a document and a single element come out in one layout.
 */
#include "engine/serial/Xml.h"


#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr unsigned kFlags = pugi::format_indent | pugi::format_no_declaration;

class StringWriter : public pugi::xml_writer {
public:
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
    std::string text;
};

// pugixml ends indented output with a line break, which the stored form leaves out.
std::string TrimFinalNewline(std::string text) {
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

}  // namespace

std::string XmlToString(const pugi::xml_document& document) {
    StringWriter writer;
    document.save(writer, "  ", kFlags, pugi::encoding_utf8);
    return TrimFinalNewline(std::move(writer.text));
}

std::string XmlToString(const pugi::xml_node& element) {
    StringWriter writer;
    element.print(writer, "  ", kFlags, pugi::encoding_utf8);
    return TrimFinalNewline(std::move(writer.text));
}

bool ParseXml(std::string_view text, pugi::xml_document& document) {
    // load_buffer clears its target before parsing, so parsing straight into the caller's document
    // would lose its content on failure.
    pugi::xml_document parsed;
    const pugi::xml_parse_result result =
        parsed.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        LogWarning("[Xml] cannot parse text: " + std::string(result.description()) + " at byte " +
                   std::to_string(result.offset));
        return false;
    }
    // Copies the whole tree; node handles the caller still holds into the old content become
    // invalid.
    document.reset(parsed);
    return true;
}

}  // namespace engine
