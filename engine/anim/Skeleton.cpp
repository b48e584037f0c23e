/*
 * Keeps one figure's skin, tint and setup-pose flag in step with its shared data, and turns them,
 * together with an AnimationState, into the style and pose to draw. New data resets all three at
 * once. The setup pose then holds, even over a busy track, until ApplyAnimation clears the flag.
 */
#include "engine/anim/Skeleton.h"

#include "engine/core/Log.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) { SetData(std::move(data)); }

// data_ is never null after this, and the other methods dereference it unchecked: null is replaced
// by an empty skeleton without skins or animations.
void Skeleton::SetData(std::shared_ptr<const SkeletonData> data) {
    if (!data) {
        auto empty = std::make_shared<SkeletonData>();
        empty->name = "(no skeleton)";
        data = std::move(empty);
    }
    data_ = std::move(data);
    color = Color::White();
    setupPose_ = true;
    if (const SkinData* skin = data_->DefaultSkin()) {
        skinName_ = skin->name;
        skinColor_ = skin->color;
    } else {
        skinName_.clear();
        skinColor_ = SkeletonData::kDefaultColor;
    }
}

bool Skeleton::SetSkin(std::string_view skin) {
    const SkinData* found = data_->FindSkin(skin);
    if (found == nullptr) {
        // The set of reported names lives in the shared data, so skeletons on the same data log a
        // missing skin once between them.
        if (data_->FirstReportOf("skin:" + std::string(skin)))
            LogWarning("[Skeleton] " + data_->name + ": no skin \"" + std::string(skin) + "\"");
        return false;
    }
    skinName_ = found->name;
    skinColor_ = found->color;
    return true;
}

StickFigure::Style Skeleton::DrawStyle() const {
    StickFigure::Style style = StickFigure::Style::Of(DrawColor());
    if (const SkinData* skin = data_->FindSkin(skinName_)) {
        // DrawColor already holds the tint, but a skin's own accent does not, so it is multiplied
        // in here.
        if (skin->accent) style.accent = *skin->accent * color;
        style.build = skin->build;
        style.head = skin->head;
    }
    return style;
}

void Skeleton::SetToSetupPose() {
    color = Color::White();
    setupPose_ = true;
}

StickFigure::Pose Skeleton::CurrentPose(const AnimationState& state) const {
    const TrackEntry* top = setupPose_ ? nullptr : state.TopEntry();
    if (top == nullptr) return StickFigure::PoseFor(data_->setupKind, 0, 0, 0);
    const AnimationData& anim = top->animation();
    return StickFigure::PoseFor(anim.kind, anim.comboStep, top->animationTime(), anim.duration);
}

}  // namespace engine
