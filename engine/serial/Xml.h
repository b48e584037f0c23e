#pragma once
// Thin helpers over pugixml for the texts the game stores as XML.
//
// The written text is what the stored checksum is computed over, so it must
// be byte-for-byte stable: two-space indent, one element per line, "\n" line
// ends, no XML declaration, no final line break, attributes and children in
// the order they were added, empty elements as "<name />".
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace engine {

[[nodiscard]] std::string XmlToString(const pugi::xml_document& document);
// One element and its subtree, in the same layout.
[[nodiscard]] std::string XmlToString(const pugi::xml_node& element);

// Parses UTF-8 text. On failure logs the reason with its byte offset, returns
// false and leaves `document` as it was.
[[nodiscard]] bool ParseXml(std::string_view text, pugi::xml_document& document);

}  // namespace engine
