#pragma once
// The fighter's animation driver over its skeleton (track 0 only). Besides
// playing animations it turns the skeleton's notifications into the hit
// road's inputs: which hit record the running attack uses, and when the
// attack box looks for the opponent.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class TrackEntry;
struct EventData;
}  // namespace engine

namespace game {

class BaseCharacter;

class FighterAnimator : public engine::Component {
public:
    // Companions found when the driver is set up; not owned.
    engine::SkeletonAnimation* mSkeletonAnimation = nullptr;  // among the children, any depth
    engine::GameObject* mAttackCollider = nullptr;            // "ATK_COLLIDER", any depth below
    BaseCharacter* mCharacter = nullptr;                      // on this object

    // Starts `name` unless it is already playing.
    void Play(const std::string& name);
    // Queues `name` after the current animation unless it is already playing.
    void Add(const std::string& name);
    // Starts `name` from its beginning even when it is already playing.
    void PlayAny(const std::string& name);
    void ChangeSkin(const std::string& name);
    void Clear();
    // Loads other skeleton data (a new power level's animation set); the tracks empty.
    void SetSkeleton(const std::string& path);
    // Empty while nothing plays.
    [[nodiscard]] std::string CurrentAnimation() const;

    // Only the idle and the run cycle loop: every other move plays once and
    // its state decides what follows.
    [[nodiscard]] static bool LoopsOnPlay(std::string_view name);
    [[nodiscard]] static bool LoopsOnPlayAny(std::string_view name);

    // The notifications, public so the behaviour can be driven without a skeleton.
    void OnAnimationStart(const engine::TrackEntry& entry);
    void OnAnimationComplete(const engine::TrackEntry& entry);
    void OnAnimationEvent(const engine::TrackEntry& entry, const engine::EventData& event);

protected:
    void Awake() override;
    void Start() override;

private:
    // Finds the companions still missing and subscribes once to the skeleton.
    void SetUp();
    void SwitchAttackBox(bool on);

    engine::SkeletonAnimation* subscribedTo_ = nullptr;
    engine::Subscription startSub_, completeSub_, eventSub_;
};

}  // namespace game
