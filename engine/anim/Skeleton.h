#pragma once
// One skeleton instance: its data, the skin it wears and a colour tint. Its
// pose comes from an AnimationState (the highest busy track), or from the
// setup pose right after SetToSetupPose until the animation is applied again.
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/StickFigure.h"
#include "engine/core/Math.h"

namespace engine {

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data = nullptr);

    // New data: the default skin, white tint.
    void SetData(std::shared_ptr<const SkeletonData> data);
    [[nodiscard]] const SkeletonData& data() const { return *data_; }
    [[nodiscard]] const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }

    // An unknown skin is logged once and the current one kept (false).
    bool SetSkin(std::string_view skin);
    [[nodiscard]] const std::string& skinName() const { return skinName_; }
    [[nodiscard]] Color skinColor() const { return skinColor_; }
    // The skin's colour times the tint: what the figure is drawn in.
    [[nodiscard]] Color DrawColor() const { return skinColor_ * color; }
    // The colours and proportions the figure is drawn with (tint included).
    [[nodiscard]] StickFigure::Style DrawStyle() const;

    // Tint back to white, and the figure in its setup pose until the next apply.
    void SetToSetupPose();
    [[nodiscard]] bool InSetupPose() const { return setupPose_; }
    // Called when the animation is applied (each advance): the setup pose gives way.
    void ApplyAnimation() { setupPose_ = false; }

    [[nodiscard]] StickFigure::Pose CurrentPose(const AnimationState& state) const;

    Color color = Color::White();  // tint over the skin colour

private:
    std::shared_ptr<const SkeletonData> data_;
    std::string skinName_;
    Color skinColor_ = SkeletonData::kDefaultColor;
    bool setupPose_ = true;
};

}  // namespace engine
