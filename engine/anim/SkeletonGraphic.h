#pragma once
// A skeleton drawn inside the interface: the same state and skin calls as
// SkeletonAnimation, drawn as a UI graphic in its RectTransform's rect (the
// figure stands on the rect's bottom edge, centred, as tall as fits), or into
// any screen rect through Draw. It advances in the Animate phase like its
// world counterpart. A figure is decoration: it does not catch the pointer
// unless raycastTarget is set.
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/Animated.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Renderer;

class SkeletonGraphic : public Graphic, public Animated {
public:
    explicit SkeletonGraphic(std::string skeletonPath = {});

    void Load(std::string_view skeletonPath);
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    [[nodiscard]] const std::string& skeletonPath() const { return path_; }

    // The skeleton named at construction is read on first use here, so a
    // template can set animations before the object wakes.
    [[nodiscard]] AnimationState& state() {
        EnsureLoaded();
        return state_;
    }
    [[nodiscard]] const AnimationState& state() const { return state_; }
    [[nodiscard]] Skeleton& skeleton() {
        EnsureLoaded();
        return skeleton_;
    }
    [[nodiscard]] const Skeleton& skeleton() const { return skeleton_; }

    bool SetSkin(std::string_view skin) { return skeleton().SetSkin(skin); }
    void SetToSetupPose() { skeleton().SetToSetupPose(); }

    float timeScale = 1;
    bool useUnscaledTime = false;
    bool flipX = false;  // face left

    void AdvanceAnimation(float deltaTime, float unscaledDeltaTime) override;
    // Draws the figure in `screenRect` (pixels, y down), in the skin's colour times `tint`.
    void Draw(Renderer& renderer, Rect screenRect, Color tint = Color::White(), bool mirrored = false) const;
    // The UI system's call: Draw in the rect's screen box, with the graphic's colour and group alpha.
    void DrawUi(Renderer& renderer, const DrawState& state) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void EnsureLoaded() {
        if (!loaded_ && !path_.empty()) Load(path_);
    }

    std::string path_;
    bool loaded_ = false;
    Skeleton skeleton_;
    AnimationState state_;
};

}  // namespace engine
