#include "engine/platform/StandInFiles.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

std::optional<std::string> ReadStandInFile(const std::filesystem::path& dataDir, const char* fileName,
                                           std::string& error) {
    // Without this check the bare file name would be looked up in the working directory.
    if (dataDir.empty()) return std::nullopt;
    const std::filesystem::path file = dataDir / fileName;
    std::error_code ec;
    // The error_code form does not throw; a check that fails counts as no file.
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A failed open sets failbit, so both tests are false and it ends here. An empty file marks
    // only `text` as failed and gives an empty string.
    if (!in.good() && !in.eof()) {
        error = "cannot be read";
        return std::nullopt;
    }
    return text.str();
}

void LogStandInSettings(const char* logTag, const std::filesystem::path& file, const std::string& error) {
    // An empty `error` means the settings were used.
    if (!error.empty()) LogWarning(std::string(logTag) + " " + file.string() + " ignored: " + error);
    else LogInfo(std::string(logTag) + " settings from " + file.string());
}

GameObject& PanelChild(World& world, const char* name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject& object = world.CreateObject(name, &parent);
    object.AddComponent<RectTransform>().Place(anchor, position, size);
    return object;
}

Text& PanelLabel(GameObject& object, const std::string& text, float size, Color color) {
    Text& label = object.AddComponent<Text>();
    label.text = text;
    label.fontSize = size;
    label.alignment = TextAlign::MiddleCenter;
    label.color = color;
    return label;
}

Button& PanelButton(World& world, const char* name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size,
                    const char* look, const std::string& caption, Image** image) {
    GameObject& object = PanelChild(world, name, parent, anchor, position, size);
    Image& look_ = object.AddComponent<Image>();
    look_.look = look;
    if (image != nullptr) *image = &look_;
    Button& button = object.AddComponent<Button>();
    // The caption gets a child object with its own rect, apart from the button's Image.
    GameObject& text = world.CreateObject("Text", &object);
    text.AddComponent<RectTransform>().Stretch();
    PanelLabel(text, caption, 30, Color::White()).bold = true;
    return button;
}

}  // namespace engine
