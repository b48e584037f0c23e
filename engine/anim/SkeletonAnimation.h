#pragma once
// A skeleton in the world: its animation state advances in the Animate phase
// (by the World's scaled step, or the real one, times the time scales) and it
// draws as a posed stick figure, about `data().height` units tall, scaled,
// turned and flipped (negative x scale) by its transform. With the
// after-image switch on, it leaves a few fading copies of itself behind.
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/Animated.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/StickFigure.h"
#include "engine/render/WorldDrawable.h"

namespace engine {

class SkeletonAnimation : public WorldDrawable, public Animated {
public:
    // `skeletonPath` ("skeletons/NAME"), when given, is loaded when the component wakes.
    explicit SkeletonAnimation(std::string skeletonPath = {});

    // Reads the skeleton through the World's SkeletonLibrary; the tracks are emptied.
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

    float timeScale = 1;          // times the state's own
    bool useUnscaledTime = false;  // advance by the real step, ignoring the World's time scale

    // The after-image trail: a copy every `afterImageInterval` frames, the last `afterImageCount` kept.
    void SetAfterImage(bool on);
    [[nodiscard]] bool afterImage() const { return afterImage_; }
    int afterImageCount = 4;
    int afterImageInterval = 3;
    [[nodiscard]] std::size_t AfterImageCopies() const { return ghosts_.size(); }

    // The figure as drawn now, in world units.
    [[nodiscard]] StickFigure::Joints WorldJoints() const;

    void AdvanceAnimation(float deltaTime, float unscaledDeltaTime) override;
    void DrawWorld(Renderer& renderer, const CameraView& view) override;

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
    bool afterImage_ = false;
    int framesSinceGhost_ = 0;
    std::deque<StickFigure::Joints> ghosts_;  // newest first, world units
};

}  // namespace engine
