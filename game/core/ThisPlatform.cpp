/*
 * Classifies the screen by its proportions and changes the case of UTF-8 text. The tests without
 * arguments fetch the size through ScreenSize and hand it to the overloads that compare ratios.
 */
#include "game/core/ThisPlatform.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/text/UnicodeCase.h"

namespace game {
namespace {
void ScreenSize(int& w, int& h) {
    // Without a Device service this size stands, and it matches neither shape: 1280 / 720 is 1.78
    // and 720 / 1280 is 0.563.
    w = 1280;
    h = 720;
    if (const auto* device = engine::World::Current().FindService<engine::Device>()) {
        w = device->ScreenWidth();
        h = device->ScreenHeight();
    }
}
// The length in bytes of the UTF-8 character starting the text.
std::size_t FirstCharLength(std::string_view s) {
    // The text must not be empty. Lead byte 0xC3 gives 2; a stray continuation byte or a cut-off
    // character counts as 1, so substr stays in range.
    const auto lead = static_cast<unsigned char>(s[0]);
    std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    return n <= s.size() ? n : 1;
}
}  // namespace

bool ThisPlatform::IsIphoneX(int width, int height) {
    return height > 0 && static_cast<float>(width) / static_cast<float>(height) >= 2.1f;
}

bool ThisPlatform::IsTablet(int width, int height) {
    if (width <= 0) return false;
    // Rounding admits near misses: 1366 by 1024 gives 0.7496, which becomes 0.75.
    const double ratio = std::round(static_cast<double>(height) / width * 1000.0) / 1000.0;
    return ratio == 0.75;
}

bool ThisPlatform::IsIphoneX() {
    int w, h;
    ScreenSize(w, h);
    return IsIphoneX(w, h);
}

bool ThisPlatform::IsTablet() {
    int w, h;
    ScreenSize(w, h);
    return IsTablet(w, h);
}

std::string StringExtensions::FirstCharToUpper(std::string_view input) {
    if (input.empty()) throw std::invalid_argument("input cannot be empty");
    const std::size_t n = FirstCharLength(input);
    return engine::ToUpper(input.substr(0, n)) + std::string(input.substr(n));
}

std::string StringExtensions::ToTitleCase(std::string_view input) { return engine::ToTitle(engine::ToLower(input)); }

}  // namespace game
