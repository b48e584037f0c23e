#pragma once
// What the local stand-ins of the outside services share: reading their
// settings file from the data folder (a missing file gives the base
// settings, a damaged one the base with a log line), and the plain widgets
// of their full-screen panels.
#include <filesystem>
#include <optional>
#include <string>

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
