#include "engine/debug/DebugPanel.h"

#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/debug/DebugOptions.h"
#include "engine/debug/ImGuiSdlRendererDraw.h"

namespace engine {

DebugPanel::DebugPanel(DebugOptions& options) : options_(options) {}

DebugPanel::~DebugPanel() {
    if (!attached_) return;
    draw_.reset();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool DebugPanel::Attach(SDL_Window* window, SDL_Renderer* renderer) {
    if (attached_) return true;
    if (window == nullptr || renderer == nullptr) {
        LogWarning("[Debug] the developer panel needs a window");
        return false;
    }
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // never leave files in the working folder
    ImGui::StyleColorsDark();
    // Option names may be Vietnamese ("Thêm mảnh"): the built-in font is ASCII only.
    static constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::error_code ec;
    if (std::filesystem::is_regular_file(kFont, ec))
        io.Fonts->AddFontFromFileTTF(kFont, 15.0f, nullptr, io.Fonts->GetGlyphRangesVietnamese());
    if (!ImGui_ImplSDL2_InitForSDLRenderer(window)) {
        LogWarning("[Debug] the developer panel cannot start on this window");
        ImGui::DestroyContext();
        return false;
    }
    draw_ = std::make_unique<ImGuiSdlRendererDraw>(renderer);
    if (!draw_->ok()) {
        LogWarning(std::string("[Debug] the developer panel cannot draw: ") + SDL_GetError());
        draw_.reset();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        return false;
    }
    attached_ = true;
    return true;
}

bool DebugPanel::IsToggleKey(const SDL_Event& event) {
    return event.type == SDL_KEYDOWN && event.key.repeat == 0 && event.key.keysym.scancode == SDL_SCANCODE_F1;
}

bool DebugPanel::HandleEvent(const SDL_Event& event) {
    if (IsToggleKey(event)) {
        Toggle();
        return true;
    }
    if (!attached_ || !open_) return false;
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL: return drawn_ ? CapturesMouse(event) : io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT: return io.WantCaptureKeyboard;
        default: return false;
    }
}

bool DebugPanel::IsOverPanel(int x, int y) const {
    if (!open_ || !drawn_) return false;
    const auto fx = static_cast<float>(x);
    const auto fy = static_cast<float>(y);
    return fx >= rect_.x && fy >= rect_.y && fx < rect_.x + rect_.w && fy < rect_.y + rect_.h;
}

bool DebugPanel::CapturesMouse(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN: {
            const bool over = IsOverPanel(event.button.x, event.button.y);
            const unsigned bit = 1u << (event.button.button & 31u);
            if (over) pressedOnPanel_ |= bit;
            else pressedOnPanel_ &= ~bit;
            return over;
        }
        case SDL_MOUSEBUTTONUP: {
            // A release goes where its press went, so neither side keeps a stuck press.
            const unsigned bit = 1u << (event.button.button & 31u);
            const bool taken = (pressedOnPanel_ & bit) != 0;
            pressedOnPanel_ &= ~bit;
            return taken;
        }
        case SDL_MOUSEMOTION: return pressedOnPanel_ != 0 || IsOverPanel(event.motion.x, event.motion.y);
        case SDL_MOUSEWHEEL: {
            int x = 0;
            int y = 0;
            SDL_GetMouseState(&x, &y);
            return IsOverPanel(x, y);
        }
        default: return false;
    }
}

void DebugPanel::Draw() {
    if (!attached_ || !open_) return;
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(16, 16), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(360, 420), ImGuiCond_FirstUseEver);
    const bool expanded = ImGui::Begin("Developer options (F1)", &open_);
    const ImVec2 at = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    rect_ = {at.x, at.y, size.x, size.y};
    drawn_ = true;
    if (expanded) {
        for (const std::string& category : options_.Categories()) {
            if (!ImGui::CollapsingHeader(category.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
            for (const DebugOptions::Entry* e : options_.EntriesIn(category)) {
                const std::string id = e->name + "##" + category;
                const std::string path = category + "/" + e->name;
                switch (e->kind) {
                    case DebugOptions::Kind::Int: {
                        int value = e->get ? e->get() : 0;
                        if (ImGui::InputInt(id.c_str(), &value))
                            options_.Defer([this, path, value] { options_.SetInt(path, value); });
                        break;
                    }
                    case DebugOptions::Kind::Action:
                        if (ImGui::Button(id.c_str())) options_.Defer([this, path] { options_.RunAction(path); });
                        break;
                    case DebugOptions::Kind::Info: {
                        const std::string text = e->text ? e->text() : std::string();
                        ImGui::TextWrapped("%s: %s", e->name.c_str(), text.c_str());
                        break;
                    }
                }
            }
        }
        if (options_.size() == 0) ImGui::TextUnformatted("No options yet.");
    }
    ImGui::End();
    ImGui::Render();
    draw_->Render(ImGui::GetDrawData());
}

}  // namespace engine
