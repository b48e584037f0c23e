#pragma once
// The battle loading curtain: raised from the menus, it fades in, loads the
// battle scene behind itself with the percent done, and stays up over the new
// battle until the battle's pre-fight sequence lowers it (its match manager
// raises hideLoading, or someone calls HideLoadBattle). It lives on the
// kept holder of curtains (GlobalGUI), so it survives the scene change.
#include <functional>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
class World;
}  // namespace engine

namespace game {

class LoadBattle : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.3f;

    static constexpr const char* kPath = "ui/Curtain/LoadBattle";

    // Bound by path when the curtain wakes; any of them may be missing.
    engine::CanvasGroup* canv = nullptr;
    engine::Text* progressTx = nullptr;
    engine::Image* imgProgress = nullptr;
    engine::Text* textLoading = nullptr;
    engine::GameObject* obj = nullptr;
    engine::Image* imgLoading = nullptr;

    // Shows the curtain; once it is opaque, starts loading the battle scene
    // and calls `callback`. Ignored while the curtain is already up.
    void EnterBattle(std::function<void()> callback);
    // Fades the curtain out, then deactivates it.
    void HideLoadBattle();
    // Loads the battle scene in the background and shows the progress; then
    // lowers the curtain once the battle's pre-fight says so.
    engine::Routine StartLoadScene();

    [[nodiscard]] int Percent() const { return percent_; }
    [[nodiscard]] bool IsLoading() const { return loading_; }
    // From EnterBattle until the fade-out has begun.
    [[nodiscard]] bool IsRaised() const { return raised_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetLoadingText();
    void ShowProgress();
    void KillFades();

    int percent_ = 0;
    bool loading_ = false;
    bool raised_ = false;
    bool subscribedToLanguage_ = false;
};

}  // namespace game
