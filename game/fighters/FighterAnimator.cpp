/*
 * Drives track 0 of the skeleton and switches the attack box by what the animation reports. SetUp
 * finds the companions and subscribes; the playing methods call it first, so they do not depend on
 * Awake having run. A started animation closes the box or, for a teleport attack, opens it; a
 * "Hit" event chooses the hit record and opens it; completion closes it. The open box then looks
 * for the opponent in CheckAtkCollider, which hands the blow to the fighter.
 */
#include "game/fighters/FighterAnimator.h"

#include <array>
#include <utility>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/fighters/BaseCharacter.h"
#include "game/fighters/CheckAtkCollider.h"

namespace game {

namespace {

constexpr int kTrack = 0;
constexpr const char* kAttackColliderName = "ATK_COLLIDER";
constexpr const char* kHitEvent = "Hit";

// Which hit record each melee animation lands with.
constexpr std::array<std::pair<std::string_view, HitDataIndexName>, 11> kHitRecords{{
    {"Atk_Combo_0", HitDataIndexName::ATK_COMBO_1},
    {"Atk_Combo_7", HitDataIndexName::ATK_COMBO_2},
    {"Atk_Combo_2", HitDataIndexName::ATK_COMBO_3},
    {"Atk_Combo_3", HitDataIndexName::ATK_COMBO_4},
    {"Atk_Combo_3-Ombrel", HitDataIndexName::ATK_COMBO_4},
    {"Atk_Combo_1", HitDataIndexName::DASH_ATK},
    {"Atk_Combo_4", HitDataIndexName::DASH_ATK},
    {"Atk_Combo_5", HitDataIndexName::DASH_ATK},
    {"Atk_Strong_1", HitDataIndexName::SUPER_ATK_1},
    {"Atk_Strong_Dash", HitDataIndexName::SUPER_ATK_PUSH},
    {"Counter_prepare", HitDataIndexName::COUNTER_ATK},
}};

// Skills cast their own hits; their "Hit" marks are for the skill code.
constexpr std::array<std::string_view, 6> kSelfHittingSkills{
    "Skill_Ultimate_Pelthor", "Skill_Wavo_Pelthor", "Skill_Ultimate_Ombrel",
    "2Skill_Wavo_Dravik4567", "Normal_Skill_Ulvaro2", "Normal_Skill_Ulvaro",
};

// The teleport attacks hit from their first frame.
constexpr std::array<std::string_view, 3> kHitFromStart{"Atk_Combo_1", "Atk_Combo_4", "Atk_Combo_5"};

template <class List>
bool Contains(const List& list, std::string_view name) {
    for (std::string_view n : list)
        if (n == name) return true;
    return false;
}

}  // namespace

bool FighterAnimator::LoopsOnPlay(std::string_view name) { return name == "idle_3_1" || name == "run"; }

// Unlike LoopsOnPlay, this leaves the run cycle out: started through PlayAny it plays once.
bool FighterAnimator::LoopsOnPlayAny(std::string_view name) { return name == "idle_3_1"; }

void FighterAnimator::Awake() { SetUp(); }

void FighterAnimator::Start() { SetUp(); }

// May be called any number of times: a companion still missing is looked for again, one already
// found is kept.
void FighterAnimator::SetUp() {
    if (mSkeletonAnimation == nullptr) mSkeletonAnimation = GetComponentInChildren<engine::SkeletonAnimation>(true);
    if (mAttackCollider == nullptr) mAttackCollider = gameObject().FindInDepth(kAttackColliderName);
    if (mCharacter == nullptr) mCharacter = GetComponent<BaseCharacter>();
    // Ends here once subscribed to this skeleton, so repeated calls do not subscribe anew; a
    // different skeleton would be subscribed to afresh.
    if (mSkeletonAnimation == nullptr || subscribedTo_ == mSkeletonAnimation) return;
    // The state outlives every reload of the skeleton data, so these stay put;
    // they end with this component.
    engine::AnimationState& state = mSkeletonAnimation->state();
    startSub_ = state.Start.SubscribeScoped([this](engine::TrackEntry& e) { OnAnimationStart(e); });
    completeSub_ = state.Complete.SubscribeScoped([this](engine::TrackEntry& e) { OnAnimationComplete(e); });
    eventSub_ = state.Event.SubscribeScoped(
        [this](engine::TrackEntry& e, const engine::EventData& ev) { OnAnimationEvent(e, ev); });
    subscribedTo_ = mSkeletonAnimation;
}

void FighterAnimator::Play(const std::string& name) {
    SetUp();
    // A repeated request for the current animation changes nothing, so a state may ask every frame
    // without holding the move at its start.
    if (mSkeletonAnimation == nullptr || CurrentAnimation() == name) return;
    mSkeletonAnimation->state().SetAnimation(kTrack, name, LoopsOnPlay(name));
}

void FighterAnimator::Add(const std::string& name) {
    SetUp();
    // Compared with the current animation only; what is already queued is not looked at.
    if (mSkeletonAnimation == nullptr || CurrentAnimation() == name) return;
    mSkeletonAnimation->state().AddAnimation(kTrack, name, LoopsOnPlay(name), 0);
}

void FighterAnimator::PlayAny(const std::string& name) {
    SetUp();
    if (mSkeletonAnimation == nullptr) return;
    mSkeletonAnimation->state().SetAnimation(kTrack, name, LoopsOnPlayAny(name));
}

void FighterAnimator::ChangeSkin(const std::string& name) {
    SetUp();
    if (mSkeletonAnimation == nullptr) return;
    mSkeletonAnimation->SetSkin(name);
    // Done after the skin is set, so that the slots take their attachments from the new one.
    mSkeletonAnimation->SetToSetupPose();
}

void FighterAnimator::Clear() {
    SetUp();
    if (mSkeletonAnimation == nullptr) return;
    mSkeletonAnimation->state().ClearTrack(kTrack);
}

void FighterAnimator::SetSkeleton(const std::string& path) {
    SetUp();
    if (mSkeletonAnimation == nullptr) {
        engine::LogWarning("[FighterAnimator] " + gameObject().name() + " has no skeleton to load \"" + path + "\"");
        return;
    }
    mSkeletonAnimation->Load(path);
}

std::string FighterAnimator::CurrentAnimation() const {
    if (mSkeletonAnimation == nullptr) return {};
    const engine::TrackEntry* current = mSkeletonAnimation->state().GetCurrent(kTrack);
    return current != nullptr ? current->animationName() : std::string();
}

void FighterAnimator::OnAnimationStart(const engine::TrackEntry& entry) {
    // A start outside that list closes the box, so a strike cut short by a new move does not land
    // a late blow.
    SwitchAttackBox(Contains(kHitFromStart, entry.animationName()));
}

void FighterAnimator::OnAnimationComplete(const engine::TrackEntry& /*entry*/) { SwitchAttackBox(false); }

void FighterAnimator::OnAnimationEvent(const engine::TrackEntry& entry, const engine::EventData& event) {
    if (event.name != kHitEvent) return;
    const std::string& animation = entry.animationName();
    // Returns before the box is touched, so these skills neither change the record nor land a
    // second blow through it.
    if (Contains(kSelfHittingSkills, animation)) return;
    bool known = false;
    for (const auto& [name, record] : kHitRecords) {
        if (name != animation) continue;
        if (mCharacter == nullptr) mCharacter = GetComponent<BaseCharacter>();
        // The record is set before the box opens below, so the blow finds it in place.
        if (mCharacter != nullptr) mCharacter->SetHitDataIndex(record);
        known = true;
        break;
    }
    // An unlisted animation still lands its blow, with the record chosen before.
    if (!known) engine::LogWarning("khong co su kien ----------->>" + animation);
    SwitchAttackBox(true);
}

void FighterAnimator::SwitchAttackBox(bool on) {
    // Looked for again here, since the public notifications can arrive without SetUp having run.
    if (mAttackCollider == nullptr) mAttackCollider = gameObject().FindInDepth(kAttackColliderName);
    if (mAttackCollider == nullptr) return;
    auto* box = mAttackCollider->GetComponent<CheckAtkCollider>();
    if (box == nullptr) {
        // An attack object without the component is still switched, for whatever else sits on it.
        mAttackCollider->SetActive(on);
        return;
    }
    if (on) {
        // SwitchOn rather than a plain SetActive, because a box still on from an earlier mark has
        // to be armed again.
        box->SwitchOn();
    } else {
        box->SwitchOff();
    }
}

}  // namespace game
