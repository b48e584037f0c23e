#pragma once
// What a skeleton file says: its animations (durations, default looping, the
// pose kind the stand-in figure takes, events at times), its skins (a colour
// each) and its setup pose. Read from JSON; bad entries are logged and left
// out, so a broken file gives a skeleton that simply has less in it.
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {

// The pose family the stick figure draws for an animation.
enum class AnimationKind {
    Idle, Run, Jump, Fall, Combo, Block, Charge, Dash, Hit, Knockdown, Dead, Win, Cast, Transform, Teleport,
};

// "idle", "run", "combo3", ... (combo steps count from 1); false for anything else.
bool ParseAnimationKind(std::string_view text, AnimationKind& kind, int& comboStep);
[[nodiscard]] std::string_view AnimationKindName(AnimationKind kind);
// A best guess from an animation's name, for files that give no kind.
void GuessAnimationKind(std::string_view animationName, AnimationKind& kind, int& comboStep);

// The payload an animation event carries to its listeners.
struct EventData {
    std::string name;
    float time = 0;  // seconds into the animation
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct AnimationData {
    std::string name;
    float duration = 0;
    bool loop = false;  // the file's default, used where the caller does not say
    AnimationKind kind = AnimationKind::Idle;
    int comboStep = 0;  // 1..N for combo kinds
    std::vector<EventData> events;  // in time order (file order among equal times)
};

struct SkinData {
    std::string name;
    Color color;
    // Optional: hair, gloves and boots (default: a darker shade of the colour),
    // how broad the figure is and how large its head, as shares of the standard.
    std::optional<Color> accent;
    float build = 1;
    float head = 1;
};

struct SkeletonData {
    static constexpr float kDefaultHeight = 1.6f;
    static constexpr Color kDefaultColor{0.85f, 0.85f, 0.85f, 1};

    std::string name;  // the resource path, for log lines
    float height = kDefaultHeight;  // world units, feet to crown
    std::vector<SkinData> skins;
    std::string setupSkin;  // empty: the first skin
    AnimationKind setupKind = AnimationKind::Idle;
    std::map<std::string, AnimationData, std::less<>> animations;

    [[nodiscard]] const AnimationData* FindAnimation(std::string_view animation) const;
    [[nodiscard]] const SkinData* FindSkin(std::string_view skin) const;
    // The skin a fresh skeleton wears: the setup skin, else the first one, else none.
    [[nodiscard]] const SkinData* DefaultSkin() const;

    // Reads a skeleton document, logging each problem under `name`.
    [[nodiscard]] static std::shared_ptr<SkeletonData> FromJson(const nlohmann::ordered_json& json, std::string name);

    // Names already reported as unknown, so each is logged once per skeleton.
    // Reporting changes no observable data, hence mutable.
    [[nodiscard]] bool FirstReportOf(std::string_view what) const { return reported_.insert(std::string(what)).second; }

private:
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
