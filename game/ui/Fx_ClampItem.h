#pragma once
// One flying reward piece: it flies from the reward's place to the top bar's
// counter, reports its landing, then destroys itself.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class Fx_ClampItem : public engine::Component {
public:
    engine::RectTransform* rectTransform = nullptr;
    engine::Image* icon = nullptr;
    engine::GameObject* particleDone = nullptr;  // optional burst shown on landing
    bool useScaleIcon = false;
    engine::Text* txtValue = nullptr;  // optional
    std::string audioStart;
    std::string audioClip;

    // Flies from `from` (world position) to `to` (local position) in `duration`
    // seconds after `delay`. `done` runs on landing; `lost` runs instead when
    // the piece is destroyed (or the game quits) before it lands.
    void OnRun(engine::Vec3 from, engine::Vec3 to, float duration, float delay, std::function<void()> done,
               int value, std::function<void()> lost = nullptr);
    void PlayAnim() {}
    [[nodiscard]] bool Arrived() const { return settled_; }

protected:
    // Takes its own rect and the icon from the template.
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    void Arrive();
    void Settle(bool landed);
    engine::Routine DestroyWhenBurstStops();
    std::function<void()> done_;
    std::function<void()> lost_;
    bool settled_ = false;
};

}  // namespace game
