#pragma once
// The developer panel: the DebugOptions registry drawn with Dear ImGui over
// the game window. The app attaches it to its SDL window and renderer, adds
// Draw as an overlay pass, and hands it the window's events first. F1 opens
// and closes it; the app offers it only when the game runs with --developer.
//
// Edits and button presses made in the panel are handed to the registry's
// Defer, so they take effect at the next input phase, not while drawing.
#include <SDL.h>

#include <memory>

namespace engine {

class DebugOptions;
class ImGuiSdlRendererDraw;

class DebugPanel {
public:
    explicit DebugPanel(DebugOptions& options);
    ~DebugPanel();
    DebugPanel(const DebugPanel&) = delete;
    DebugPanel& operator=(const DebugPanel&) = delete;

    // False (with a log line) when ImGui cannot start on them.
    bool Attach(SDL_Window* window, SDL_Renderer* renderer);
    [[nodiscard]] bool Attached() const { return attached_; }

    void Toggle() { open_ = !open_; }
    void SetOpen(bool open) { open_ = open; }
    [[nodiscard]] bool IsOpen() const { return open_; }

    [[nodiscard]] static bool IsToggleKey(const SDL_Event& event);
    // Toggles on F1, feeds ImGui while open; true when the game should not
    // see the event (the panel wants the keyboard or the mouse).
    bool HandleEvent(const SDL_Event& event);
    // Draws the panel into the current frame (nothing while closed).
    void Draw();
    // Whether a window position lies on the panel as last drawn.
    [[nodiscard]] bool IsOverPanel(int x, int y) const;

private:
    // The mouse belongs to the panel where the panel lies, whatever ImGui
    // made of the last frame: a quick click lands down and up before the
    // next draw has seen the pointer move there.
    bool CapturesMouse(const SDL_Event& event);

    struct PanelRect {
        float x = 0, y = 0, w = 0, h = 0;
    };
    PanelRect rect_{};
    bool drawn_ = false;                 // rect_ is from a draw while open
    unsigned pressedOnPanel_ = 0;        // mouse buttons whose press the panel took
    DebugOptions& options_;
    std::unique_ptr<ImGuiSdlRendererDraw> draw_;
    bool attached_ = false;
    bool open_ = false;
};

}  // namespace engine
