#pragma once
// The scene-loading curtain: shown over the screen while a scene loads in the
// background, with the loading text and the percent done.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SceneManager.h"
#include "engine/routine/Routine.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace game {

class LoadMainMenu : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.3f;

    // Bound from the curtain's template; any of them may be missing.
    engine::CanvasGroup* canv = nullptr;
    engine::Image* imgLoading = nullptr;
    engine::Text* textLoading = nullptr;
    engine::Text* progressTx = nullptr;
    engine::Image* imgProgress = nullptr;
    engine::GameObject* obj = nullptr;

    // Shows the curtain and loads that scene behind it.
    void ShowBackground(int sceneIndex);
    // Fades the curtain out and deactivates it.
    void HideBackground();
    engine::Routine LoadScene(int index);

    [[nodiscard]] bool IsLoading() const { return loading_; }
    [[nodiscard]] int Percent() const { return percent_; }

protected:
    // Takes the group, the background, the decoration, the texts and the bar from the template.
    void Awake() override;
    void OnDestroy() override;

private:
    void SetLoadingText();
    bool loading_ = false;
    int percent_ = 0;
    bool subscribedToLanguage_ = false;
};

}  // namespace game
