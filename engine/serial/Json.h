#pragma once
// JSON values with their members kept in the order they were written: stored
// records must come out in the same order every time, and a person reading a
// save should find the members where the record declares them.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

// Parses a whole text. Malformed text logs the reason and gives nullopt; it
// never throws.
[[nodiscard]] std::optional<Json> ParseJson(std::string_view text);

// indent < 0 gives the compact form (no spaces, no line breaks). Text members
// that are not valid UTF-8 get U+FFFD in place of the bad bytes instead of
// stopping the write.
[[nodiscard]] std::string JsonToText(const Json& json, int indent = -1);

}  // namespace engine
