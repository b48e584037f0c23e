/*
 * Turns an animation kind and its time into a drawn figure in three steps: PoseFor picks angles
 * and hip height, Solve chains them outward from the hip into joint positions, and Draw paints the
 * joints from back to front. Nothing is kept between calls, so the same input gives the same
 * picture. Solve answers with y up and Draw expects screen pixels, so the joints have to be mapped
 * to the screen in between.
 */
#include "engine/anim/StickFigure.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr float kStandardHeight = 1.6f;
// Stacked on the default hip height these reach 0.82 + 0.5 + 0.16 + 0.13 = 1.61, about the
// standard height.
constexpr float kTorso = 0.5f, kNeckToHead = 0.16f, kHeadHalf = 0.13f;
// Thigh and shin add up to 0.82, the default hip height, so a straight leg just reaches the
// ground.
constexpr float kUpperArm = 0.28f, kForearm = 0.26f, kThigh = 0.42f, kShin = 0.40f;
constexpr float kLimbWidth = 0.075f, kTorsoWidth = 0.14f;

using Limb = std::array<float, 2>;

// Rises from 0 to 1 and back over one play: the reach of a blow.
float Bump(float p) { return std::sin(kPi * Mathf::Clamp01(p)); }

// The base for every combo step: a step overwrites only the parts its blow moves, and the rest
// stays as set here.
StickFigure::Pose Guard() {
    StickFigure::Pose pose;
    pose.torso = 5;
    pose.frontArm = {35, 95};
    pose.backArm = {20, 90};
    pose.frontLeg = {20, -10};
    pose.backLeg = {-20, -5};
    return pose;
}

StickFigure::Pose ComboPose(int step, float p) {
    StickFigure::Pose pose = Guard();
    const float e = Bump(p);
    // Steps count from 1 and wrap after four, so step 5 is the jab again; 0 and negative steps
    // also give the jab.
    switch ((std::max(step, 1) - 1) % 4) {
        case 0:  // jab with the front hand
            // At full reach, halfway through, this is {90, 0}: the elbow is straight and the arm
            // stands square to the torso.
            pose.frontArm = {35 + 55 * e, 95 - 95 * e};
            pose.torso = 5 + 8 * e;
            break;
        case 1:  // cross with the back hand
            pose.backArm = {20 + 70 * e, 90 - 90 * e};
            pose.frontArm = {30, 110};
            pose.torso = 10 + 12 * e;
            break;
        case 2:  // high front kick
            pose.frontLeg = {20 + 75 * e, -30 + 30 * e};
            pose.backLeg = {-10, -5};
            pose.torso = -5 - 15 * e;
            break;
        default:  // rising uppercut
            // At full reach the angles are {150, 30}, which add up to 180, so the forearm points
            // along the torso towards the head.
            pose.frontArm = {40 + 110 * e, 90 - 60 * e};
            pose.torso = 10 - 20 * e;
            pose.hipY = 0.80f + 0.06f * e;
            pose.backLeg = {-25, -10};
            break;
    }
    return pose;
}

}  // namespace

StickFigure::Pose StickFigure::PoseFor(AnimationKind kind, int comboStep, float time, float duration) {
    // Time is held at the end, not wrapped, so a looping animation needs its time within the
    // current loop. Without a duration the figure stays at the start.
    const float p = duration > 0 ? Mathf::Clamp01(time / duration) : 0.0f;
    // One full wave per play, 0 at both ends, so poses built on it loop without a jump.
    const float s = std::sin(2 * kPi * p);
    Pose pose;
    switch (kind) {
        case AnimationKind::Idle:
            pose.hipY = 0.80f + 0.012f * s;  // breathing
            pose.torso = 3 + 1.5f * s;
            pose.frontArm = {25, 80 + 5 * s};
            pose.backArm = {15, 70 + 5 * s};
            pose.frontLeg = {12, -6};
            pose.backLeg = {-12, -4};
            break;
        case AnimationKind::Run:
            pose.torso = 14;
            // The absolute value lifts the hip twice per cycle, once for each stride.
            pose.hipY = 0.78f + 0.03f * std::fabs(s);
            // The knee bends most while its leg is behind: at s = 1 the front leg is {40, -10} and
            // the back leg {-40, -45}.
            pose.frontLeg = {40 * s, -10 - 35 * (1 - s) / 2};
            pose.backLeg = {-40 * s, -10 - 35 * (1 + s) / 2};
            // Each arm swings against the leg on its own side.
            pose.frontArm = {-40 * s, 60};
            pose.backArm = {40 * s, 60};
            break;
        case AnimationKind::Jump:
            pose.torso = 5;
            pose.hipY = 0.9f;
            pose.frontLeg = {70, -110};
            pose.backLeg = {50, -100};
            pose.frontArm = {140, 20};
            pose.backArm = {120, 30};
            break;
        case AnimationKind::Fall:
            pose.torso = -5;
            pose.hipY = 0.84f;
            pose.frontLeg = {15, -10};
            pose.backLeg = {-20, -15};
            pose.frontArm = {120, 20};
            pose.backArm = {-100, -10};
            break;
        case AnimationKind::Combo:
            pose = ComboPose(comboStep, p);
            break;
        case AnimationKind::Block:
            pose.torso = -8;
            pose.hipY = 0.78f;
            pose.frontArm = {75, 110};
            pose.backArm = {65, 115};
            pose.frontLeg = {15, -15};
            pose.backLeg = {-20, -10};
            break;
        case AnimationKind::Charge:
            pose.torso = 18;
            pose.hipY = 0.62f;  // crouched
            pose.frontLeg = {55, -95};
            pose.backLeg = {-25, -60};
            pose.frontArm = {20, 30};
            pose.backArm = {-20, 30};
            // Pulses twice per play, between 0.6 and 1.
            pose.glow = 0.6f + 0.4f * (0.5f + 0.5f * std::sin(4 * kPi * p));
            break;
        case AnimationKind::Dash:
            pose.torso = 38;
            pose.hipY = 0.72f;
            pose.frontArm = {-55, 10};
            pose.backArm = {-70, 5};
            pose.frontLeg = {45, -25};
            pose.backLeg = {-55, -20};
            break;
        case AnimationKind::Hit: {
            const float k = 1 - p;  // the recoil eases off
            // Leans back 25 degrees at the blow and eases to 7.5 by the end.
            pose.torso = -25 * (0.3f + 0.7f * k);
            pose.hipY = 0.8f;
            pose.frontArm = {-40, 30};
            pose.backArm = {-60, 40};
            pose.frontLeg = {10, -5};
            pose.backLeg = {-25, -10};
            break;
        }
        case AnimationKind::Knockdown: {
            // Reaches 1 at 40 percent of the play: in a one second animation the fall takes 0.4
            // seconds.
            const float f = Mathf::Clamp01(p / 0.4f);  // falls in the first part, then lies
            pose.torso = Mathf::Lerp(-20, -90, f);
            pose.hipY = Mathf::Lerp(0.7f, 0.12f, f);
            pose.frontArm = {-60, 20};
            pose.backArm = {-100, 10};
            pose.frontLeg = {15 + 10 * f, -10};
            pose.backLeg = {5, -5};
            break;
        }
        case AnimationKind::Dead:
            pose.torso = -90;
            // The same lean and hip height that Knockdown ends on, so the body stays put when one
            // follows the other.
            pose.hipY = 0.12f;
            pose.frontArm = {20, 10};
            pose.backArm = {-30, 0};
            pose.frontLeg = {5, 0};
            pose.backLeg = {-5, 0};
            break;
        case AnimationKind::Win:
            pose.torso = -3;
            // Two hops per play; the remainder is 0 again at the end, which puts the figure back
            // down.
            pose.hipY = 0.82f + 0.03f * Bump(std::fmod(2 * p, 1.0f));
            pose.frontArm = {165, 0};
            pose.backArm = {-165, 0};
            pose.frontLeg = {15, -5};
            pose.backLeg = {-15, -5};
            break;
        case AnimationKind::Cast:
            pose.torso = 8;
            pose.frontArm = {90, 0};
            pose.backArm = {85, 5};
            pose.frontLeg = {25, -10};
            pose.backLeg = {-25, -5};
            pose.glow = 0.3f;
            break;
        case AnimationKind::Transform:
            pose.torso = -10;
            pose.hipY = 0.7f;
            pose.frontArm = {60, 40};
            pose.backArm = {-60, 40};
            pose.frontLeg = {25, -40};
            pose.backLeg = {-25, -40};
            pose.glow = 0.8f + 0.2f * s;
            break;
        case AnimationKind::Teleport:
            pose = PoseFor(AnimationKind::Idle, 0, time, duration);
            // Six dips to 0.35 per play, starting and ending fully visible.
            pose.alpha = 0.35f + 0.65f * std::fabs(std::cos(6 * kPi * p));
            break;
    }
    return pose;
}

StickFigure::Joints StickFigure::Solve(const Pose& pose, float height) {
    // A height of 0 or less falls back to the standard one. A height of 3.2 doubles every length.
    const float u = (height > 0 ? height : kStandardHeight) / kStandardHeight;
    const float lean = pose.torso * kDeg2Rad;
    const Vec2 up{std::sin(lean), std::cos(lean)};
    const Vec2 down = -up;
    // The torso's up turned a quarter clockwise: for an upright figure (0, 1) becomes (1, 0).
    const Vec2 forward{up.y, -up.x};
    auto dir = [&](float degrees) {
        const float a = degrees * kDeg2Rad;
        // 0 degrees runs down the torso and 90 straight ahead of it, so limbs tilt along with the
        // lean, legs included.
        return down * std::cos(a) + forward * std::sin(a);
    };
    auto limb = [&](Vec2 root, const Limb& angles, float upper, float lower, Vec2& joint, Vec2& end) {
        joint = root + dir(angles[0]) * upper;
        // The lower angle adds to the upper one: {35, 95} puts the forearm at 130 degrees.
        end = joint + dir(angles[0] + angles[1]) * lower;
    };

    Joints j;
    const Vec2 hip{pose.hipX, pose.hipY};
    const Vec2 neck = hip + up * kTorso;
    const Vec2 shoulder = neck - up * 0.03f;
    j.at[Hip] = hip;
    j.at[Neck] = neck;
    j.at[Head] = neck + up * kNeckToHead;
    limb(shoulder, pose.frontArm, kUpperArm, kForearm, j.at[FrontElbow], j.at[FrontHand]);
    limb(shoulder, pose.backArm, kUpperArm, kForearm, j.at[BackElbow], j.at[BackHand]);
    limb(hip, pose.frontLeg, kThigh, kShin, j.at[FrontKnee], j.at[FrontFoot]);
    limb(hip, pose.backLeg, kThigh, kShin, j.at[BackKnee], j.at[BackFoot]);
    // Scaling comes last, so everything above can stay in figure units.
    for (Vec2& p : j.at) p = p * u;
    j.headHalf = kHeadHalf * u;
    j.limbWidth = kLimbWidth * u;
    j.torsoWidth = kTorsoWidth * u;
    j.glow = Mathf::Clamp01(pose.glow);
    j.alpha = Mathf::Clamp01(pose.alpha);
    return j;
}

void StickFigure::Draw(Renderer& renderer, const Joints& s, const Style& style) {
    // One alpha serves every part, so the whole figure fades together.
    const float alpha = style.body.a * s.alpha;
    if (alpha <= 0) return;
    const Color front = style.body.WithAlpha(alpha);
    const Color back{style.body.r * 0.7f, style.body.g * 0.7f, style.body.b * 0.7f, alpha};
    const Color accent = style.accent.WithAlpha(alpha);
    const Color accentBack{style.accent.r * 0.7f, style.accent.g * 0.7f, style.accent.b * 0.7f, alpha};
    const Color outline{0.06f, 0.05f, 0.08f, alpha};
    const Color skin = style.skin.WithAlpha(alpha);
    // Solid limbs a good deal thicker than the bones, so a pose reads at a glance.
    const float limb = std::max(3.0f, s.limbWidth * 1.9f * style.build);
    // The minimums here are in pixels and keep a very small figure visible.
    const float torso = std::max(5.0f, s.torsoWidth * 2.1f * style.build);
    const float edge = std::max(1.5f, limb * 0.2f);
    const float head = std::max(3.0f, s.headHalf * 1.15f * style.head);
    // Painted before the body, so the glow stays behind it.
    if (s.glow > 0) {
        const Rect box = s.Bounds();
        const float x0 = box.x, x1 = box.xMax(), y0 = box.y, y1 = box.yMax();
        // Nested rounded halos, each brighter than the last, read as a glowing aura.
        const Color halo{std::min(1.0f, style.body.r * 0.4f + 0.6f), std::min(1.0f, style.body.g * 0.4f + 0.6f),
                         std::min(1.0f, style.body.b * 0.4f + 0.35f), 0.16f * s.glow * alpha};
        for (int ring = 0; ring < 3; ++ring) {
            // Shrinks from 2.2 to 1.6 to 1 head radius, so the halos overlap most in the middle.
            // The padding is needed because the box passes through the joints and ignores limb
            // thickness.
            const float pad = head * (2.2f - 0.6f * static_cast<float>(ring));
            SpriteDraw aura;
            aura.look = "circle";
            aura.rect = {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
            aura.tint = halo;
            renderer.DrawSprite(aura);
        }
    }
    auto disc = [&](Vec2 c, float r, Color colour) {
        SpriteDraw d;
        d.look = "circle";
        d.rect = {c.x - r, c.y - r, 2 * r, 2 * r};
        d.tint = colour;
        renderer.DrawSprite(d);
    };
    // A segment with rounded ends: its outline first, then its fill.
    auto bone = [&](Joint a, Joint b, float width, Color colour) {
        // Being wider by an edge on both sides, the outline still shows round the fill. It also
        // covers bones drawn earlier, which keeps crossing limbs apart.
        renderer.DrawLine(s.at[a], s.at[b], width + 2 * edge, outline);
        disc(s.at[a], width / 2 + edge, outline);
        disc(s.at[b], width / 2 + edge, outline);
        renderer.DrawLine(s.at[a], s.at[b], width, colour);
        disc(s.at[a], width / 2, colour);
        disc(s.at[b], width / 2, colour);
    };
    auto extremity = [&](Joint j, float r, Color colour) {
        disc(s.at[j], r + edge, outline);
        disc(s.at[j], r, colour);
    };
    // Back limbs behind the body, in a darker shade.
    bone(Hip, BackKnee, limb * 1.1f, back);
    // Painting order is the only depth here, so moving a call changes what covers what.
    bone(BackKnee, BackFoot, limb, back);
    extremity(BackFoot, limb * 0.75f, accentBack);
    bone(Neck, BackElbow, limb, back);
    bone(BackElbow, BackHand, limb * 0.9f, back);
    extremity(BackHand, limb * 0.7f, accentBack);
    // Torso, head (face in skin tone, hair in the accent colour).
    bone(Hip, Neck, torso, front);
    const Vec2 h = s.at[Head];
    disc(h, head + edge, outline);
    disc(h, head, skin);
    const Vec2 neck = s.at[Neck];
    // Hair follows the tilt of the head. If head and neck coincide there is no direction to take,
    // so screen up is used, which is negative y.
    const Vec2 up = (h - neck).Magnitude() > 0 ? (h - neck).Normalized() : Vec2{0, -1};
    // Reaches 0.33 of the head radius past the centre towards the neck, leaving the lower face
    // bare.
    disc(h + up * (head * 0.45f), head * 0.78f, accent);
    // Front limbs over the body.
    bone(Hip, FrontKnee, limb * 1.1f, front);
    bone(FrontKnee, FrontFoot, limb, front);
    extremity(FrontFoot, limb * 0.75f, accent);
    bone(Neck, FrontElbow, limb, front);
    bone(FrontElbow, FrontHand, limb * 0.9f, front);
    extremity(FrontHand, limb * 0.7f, accent);
}

}  // namespace engine
