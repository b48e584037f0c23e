/*
 * Turns the parser's exceptions into a logged nullopt on the way in, and writes values back as
 * text with non-ASCII characters left unescaped.
 */
#include "engine/serial/Json.h"

#include "engine/core/Log.h"

namespace engine {

std::optional<Json> ParseJson(std::string_view text) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& error) {
        LogWarning(std::string("[Json] cannot parse text: ") + error.what());
        return std::nullopt;
    }
}

std::string JsonToText(const Json& json, int indent) {
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
