#pragma once
// What the local stand-ins of the outside services share: reading their
// settings file from the data folder (a missing file gives the base
// settings, a damaged one the base with a log line), and the plain widgets
// of their full-screen panels.
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {

class Button;
class GameObject;
class Image;
class Text;
class World;

// The text of `dataDir`/`fileName`; nullopt when there is none. `error` says
// why a file that is there could not be read.
[[nodiscard]] std::optional<std::string> ReadStandInFile(const std::filesystem::path& dataDir, const char* fileName,
                                                         std::string& error);

// S::Parse(text, base, error) over the data folder's file.
template <class S>
[[nodiscard]] S SettingsFromDataDir(const std::filesystem::path& dataDir, const char* fileName, const S& base,
                                    const char* logTag);

// A child with a rect placed at `position` from `anchor`.
GameObject& PanelChild(World& world, const char* name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size);
Text& PanelLabel(GameObject& object, const std::string& text, float size, Color color);
// A button with a look and a bold caption; `image` (when given) gets its image.
Button& PanelButton(World& world, const char* name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size,
                    const char* look, const std::string& caption, Image** image = nullptr);

void LogStandInSettings(const char* logTag, const std::filesystem::path& file, const std::string& error);

// A settings file's "outcome" (the answer) and "outcomes" (answers taken in
// turn); `fromName` maps a name to an outcome, `names` lists them for the
// error. False, with `error` set, on a bad one.
template <class O, class FromName, class Outcomes>
bool ReadOutcomes(const nlohmann::json& j, FromName fromName, const char* names, O& outcome, Outcomes& outcomes,
                  std::string& error) {
    auto read = [&](const nlohmann::json& v, O& into) {
        const std::optional<O> o = v.is_string() ? fromName(v.template get<std::string>()) : std::nullopt;
        if (!o) {
            error = std::string("an outcome must be one of ") + names;
            return false;
        }
        into = *o;
        return true;
    };
    if (j.contains("outcome") && !read(j["outcome"], outcome)) return false;
    if (j.contains("outcomes")) {
        if (!j["outcomes"].is_array()) {
            error = "\"outcomes\" must be a list";
            return false;
        }
        outcomes.clear();
        for (const auto& v : j["outcomes"]) {
            O o{};
            if (!read(v, o)) return false;
            outcomes.push_back(o);
        }
    }
    return true;
}

template <class S>
S SettingsFromDataDir(const std::filesystem::path& dataDir, const char* fileName, const S& base, const char* logTag) {
    std::string error;
    const std::optional<std::string> text = ReadStandInFile(dataDir, fileName, error);
    if (!text && error.empty()) return base;
    std::optional<S> parsed = text ? S::Parse(*text, base, error) : std::nullopt;
    LogStandInSettings(logTag, dataDir / fileName, parsed ? std::string() : error);
    return parsed ? *parsed : base;
}

}  // namespace engine
