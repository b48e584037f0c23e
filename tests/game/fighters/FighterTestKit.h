/*
 * Each fighter owns one log, and the recording states in its slots append to it, so the order of
 * entries and exits across states can be read from one list. A blow is noted with its raw damage
 * and then taken from the health. Death runs through a sequence that finishes without waiting.
 * MakeTestFighter gives the component its hit records and then fills the slots, after which the
 * fighter can be linked to an opponent and stepped.
 */
#pragma once
// Fighters made by hand for the hit-road and state-machine tests: every state
// slot holds a recording state with the right identifier, and the damage taken
// is a plain subtraction, so what is tested is the road and not the formulas.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/fighters/BaseCharacter.h"
#include "game/fighters/HitReactionState.h"

namespace fighters_test {

using namespace game;

// Logs entries, exits and messages as short texts ("enter block", "msg atk 1 0").
class RecordingState final : public HitReactionState {
public:
    // The log belongs to the fighter and is held by reference, so a state must not outlive its
    // fighter.
    RecordingState(StateID id, std::string name, std::vector<std::string>& log)
        : HitReactionState(id), name_(std::move(name)), log_(log) {}
    void EnterState() override { log_.push_back("enter " + name_); }
    void ExitState() override { log_.push_back("exit " + name_); }
    // Messages go into the state's own list and not the shared log. No parameter gives "again"; a
    // blow that hit the opponent and was not blocked gives "atk 1 0".
    void ReloadState(const ReloadStateParam* param) override {
        if (param == nullptr) {
            messages.push_back("again");
        } else if (const auto* atk = dynamic_cast<const AtkReloadParam*>(param)) {
            messages.push_back(std::string("atk ") + (atk->isHitOP ? "1" : "0") + " " + (atk->isHitBlock ? "1" : "0"));
        } else {
            messages.push_back("other");
        }
    }
    [[nodiscard]] bool CanEnterState() override { return canEnter; }
    // Set to false to make the state refuse entry and test what the fighter does then.
    bool canEnter = true;
    std::vector<std::string> messages;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

class TestFighter final : public BaseCharacter {
public:
    struct Damage {
        int dame;
        bool blocked;
    };
    // Holds the damage as it arrived, before the reduction for blocking.
    std::vector<Damage> damage;
    std::vector<std::string> log;

    // Blocked blows cost a tenth, at least 1.
    void OnGetDame(const HitData& hit, bool blocked) override {
        damage.push_back({hit.dame, blocked});
        // Whole-number division: a blocked 20 costs 2, a blocked 12 costs 1, and a blocked 7 would
        // cost 0 but is raised to 1.
        SetHP(_hp - (blocked ? std::max(1, hit.dame / 10) : hit.dame));
    }
    void PowerUpLevel() override { ++currentPowerLevel; }
    void OnDead() override { BeginDeathSequence(); }

    // An unchecked cast, valid only for slots that Make has filled.
    RecordingState& State(BasicState* slot) { return static_cast<RecordingState&>(*slot); }
    // Only the first combo slot and the listed states are filled; a test that needs another state
    // has to add it. The fighter begins in the null state, so no entry is logged.
    void Make(int hp) {
        auto add = [this](std::unique_ptr<BasicState>& slot, StateID id, const char* name) {
            slot = std::make_unique<RecordingState>(id, name, log);
        };
        add(idleState, StateID::IdleStateID, "idle");
        add(moveState, StateID::MoveStateID, "move");
        add(blockState, StateID::BlockStateID, "block");
        add(counterState, StateID::CounterStateID, "counter");
        add(superMoveState, StateID::SuperMoveStateID, "super");
        add(hitNormalState, StateID::HitNormalStateID, "hitNormal");
        add(hitHardState, StateID::HitHardStateID, "hitHard");
        add(deadState, StateID::NullStateID, "dead");
        add(atkComboState[0], StateID::AtkComboStateID, "combo");
        maxHP = hp;
        _hp = hp;
        currentState_ = &nullState_;
    }
    // Skips the exit of the old state and the entry of the new one, then empties the log so that
    // it holds only what the test causes. The messages kept in the states are not cleared.
    void ForceState(BasicState* state) {
        currentState_ = state;
        log.clear();
    }
    // Writes the field directly, past whatever SetHP does besides storing the number.
    void SetRawHP(int hp) { _hp = hp; }

protected:
    engine::Routine DeathSequence() override {
        // The base version is named explicitly: a plain call would reach the override above and
        // begin the sequence again. The co_return makes this a coroutine that ends on its first
        // run.
        BaseCharacter::OnDead();
        co_return;
    }
};

// Fields without a parameter here keep the defaults of HitData.
inline HitData MakeHit(HitDataIndexName index, HitType type, int dame, bool canCounter, bool canBreakBlock,
                       HitDirection direction = HitDirection::Horizontal) {
    HitData h;
    h.index = index;
    h.hitType = type;
    h.dame = dame;
    h.canCounter = canCounter;
    h.canBreakBlock = canBreakBlock;
    h.hitDirection = direction;
    return h;
}

// The hit records both test fighters carry.
inline CharacterInfo TestRecord() {
    CharacterInfo info;
    info.fighterName = "Tester";
    // The mix covers the choices on the road: blows that can be countered, two that break a block,
    // and a dash that does neither. The damages all differ, so a recorded amount shows which blow
    // was used.
    info.hitDataList = {
        MakeHit(HitDataIndexName::ATK_COMBO_1, HitType::Normal, 10, true, false),
        MakeHit(HitDataIndexName::SUPER_ATK_1, HitType::Hard, 20, false, true),
        MakeHit(HitDataIndexName::SUPER_ATK_PUSH, HitType::Hard, 15, false, true),
        MakeHit(HitDataIndexName::DASH_ATK, HitType::Broken, 12, false, false),
        // A counter that could itself be countered: the road must still not recurse.
        MakeHit(HitDataIndexName::COUNTER, HitType::Normal, 7, true, false),
    };
    return info;
}

// The world owns the object, so the reference is good only as long as the world and that object
// exist.
inline TestFighter& MakeTestFighter(engine::World& world, const std::string& name, float x, int hp = 100) {
    engine::GameObject& object = world.CreateObject(name);
    object.transform().localPosition = {x, 0, 0};
    auto& fighter = object.AddComponent<TestFighter>();
    fighter.levelPowerInfo = {TestRecord()};
    fighter.Make(hp);
    return fighter;
}

}  // namespace fighters_test
