#pragma once
// The figure a skeleton draws while there is no art: a box head, a torso, two
// arms and two legs, posed by the kind of the animation playing and how far
// it has gone, so a fight can be followed on screen.
//
// Poses are in figure units: x forward (the way the fighter faces), y up,
// feet on y = 0; Solve scales them to the skeleton's height.
#include <array>
#include <cstddef>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Math.h"

namespace engine {

class Renderer;

class StickFigure {
public:
    // Limb angles in degrees, measured from the torso's "down", positive
    // forward; each limb is {upper segment, lower segment relative to upper}.
    struct Pose {
        float hipX = 0, hipY = 0.82f;  // at the standard height of 1.6
        float torso = 0;               // lean, degrees, positive forward
        std::array<float, 2> frontArm{20, 70}, backArm{10, 60}, frontLeg{10, -5}, backLeg{-10, -5};
        float glow = 0;   // 0..1: a halo round the body (charging, casting)
        float alpha = 1;  // 0..1: teleport flicker
    };

    enum Joint : std::size_t {
        Head, Neck, Hip, FrontElbow, FrontHand, BackElbow, BackHand, FrontKnee, FrontFoot, BackKnee, BackFoot,
        kJointCount,
    };

    // Joint positions with the widths to draw at, in one space (figure, world or screen).
    struct Joints {
        std::array<Vec2, kJointCount> at{};
        float headHalf = 0, limbWidth = 0, torsoWidth = 0;
        float glow = 0, alpha = 1;

        // The box through every joint (min corner, size), in the joints' own space.
        [[nodiscard]] Rect Bounds() const {
            float x0 = at[0].x, x1 = x0, y0 = at[0].y, y1 = y0;
            for (const Vec2& p : at) {
                x0 = p.x < x0 ? p.x : x0;
                x1 = p.x > x1 ? p.x : x1;
                y0 = p.y < y0 ? p.y : y0;
                y1 = p.y > y1 ? p.y : y1;
            }
            return {x0, y0, x1 - x0, y1 - y0};
        }

        // The same figure in another space: `map` moves points, `scale` is that space's size ratio.
        template <class Map>
        [[nodiscard]] Joints Mapped(Map&& map, float scale) const {
            Joints out = *this;
            for (std::size_t i = 0; i < kJointCount; ++i) out.at[i] = map(at[i]);
            out.headHalf *= scale;
            out.limbWidth *= scale;
            out.torsoWidth *= scale;
            return out;
        }
    };

    // How a figure is drawn: its main colour (torso and limbs), its accent
    // (head top, hands and feet), and its proportions.
    struct Style {
        Color body;
        Color accent;
        float build = 1;  // limb and torso thickness
        float head = 1;   // head size
        Color skin{0.98f, 0.84f, 0.69f, 1};  // the face
        // A plain figure in one colour, its accent a darker shade.
        [[nodiscard]] static Style Of(Color color) {
            return {color, Color{color.r * 0.45f, color.g * 0.45f, color.b * 0.45f, color.a}, 1, 1};
        }
    };

    // The pose of `kind` at `time` seconds into an animation of `duration`.
    [[nodiscard]] static Pose PoseFor(AnimationKind kind, int comboStep, float time, float duration);
    [[nodiscard]] static Joints Solve(const Pose& pose, float height);
    // Draws joints already in screen pixels: solid limbs, torso and head with a
    // dark outline, in the style's colours (times the figure's alpha).
    static void Draw(Renderer& renderer, const Joints& screen, const Style& style);
    static void Draw(Renderer& renderer, const Joints& screen, Color color) { Draw(renderer, screen, Style::Of(color)); }
};

}  // namespace engine
