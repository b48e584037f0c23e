#pragma once
// An opponent whose AI draws from a scripted list, with recording states in
// every slot it can change into (the guard, the walk, the KI skill and the
// teleport record what the AI asks of them), facing a plain test fighter.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "FighterTestKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/serial/Format.h"
#include "game/battle/InGameManager.h"
#include "game/fighters/AIControl.h"
#include "game/fighters/AIStateHooks.h"
#include "game/fighters/NpcControl.h"

namespace fighters_test {

// A recording state that also logs the AI's requests ("blockTime 1.5", "dir 1 0", "repeat dash").
class HookedState final : public BasicState, public AIStateHooks {
public:
    HookedState(StateID id, std::string name, std::vector<std::string>& log)
        : BasicState(id), name_(std::move(name)), log_(log) {}
    void EnterState() override { log_.push_back("enter " + name_); }
    [[nodiscard]] bool CanEnterState() override { return canEnter; }
    void SetBlockTime(float seconds) override { log_.push_back(engine::Format("blockTime {0}", seconds)); }
    void SetMoveDirection(engine::Vec2 d) override { log_.push_back(engine::Format("dir {0} {1}", d.x, d.y)); }
    void Repeat() override { log_.push_back("repeat " + name_); }
    bool canEnter = true;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

class AIFixture : public ::testing::Test {
protected:
    engine::World world;
    NpcControl* npc = nullptr;
    AIControl* ai = nullptr;
    TestFighter* player = nullptr;
    std::vector<std::string> log;
    std::deque<int> draws;
    int drawsTaken = 0;
    bool ranDry = false;

    void SetUp() override {
        player = &MakeTestFighter(world, "player", 0);
        engine::GameObject& object = world.CreateObject("npc");
        object.transform().localPosition = {100, 0, 0};
        npc = &object.AddComponent<NpcControl>();
        ai = &object.AddComponent<AIControl>();
        npc->aiControl = ai;
        ai->_parent = npc;
        npc->levelPowerInfo = {TestRecord(), TestRecord()};  // two power levels: it can transform
        npc->maxKI = 100;
        player->_oppenent = engine::Ref<BaseCharacter>(npc);
        npc->_oppenent = engine::Ref<BaseCharacter>(player);
        auto add = [this](std::unique_ptr<BasicState>& slot, StateID id, const char* name) {
            slot = std::make_unique<HookedState>(id, name, log);
        };
        add(npc->idleState, StateID::IdleStateID, "idle");
        add(npc->moveState, StateID::MoveStateID, "move");
        add(npc->blockState, StateID::BlockStateID, "block");
        add(npc->chargeEnergyState, StateID::ChargeEnergyStateID, "charge");
        add(npc->dashState, StateID::DashStateID, "dash");
        add(npc->counterState, StateID::CounterStateID, "counter");
        add(npc->normalMoveState, StateID::NormalMoveStateID, "normal");
        add(npc->superMoveState, StateID::SuperMoveStateID, "super");
        add(npc->ultimateMoveState, StateID::UltimateMoveStateID, "ultimate");
        add(npc->ultraMoveState, StateID::UlTraMoveStateID, "ultra");
        add(npc->winState, StateID::NullStateID, "win");
        for (int i = 0; i < 4; ++i) {
            add(npc->atkComboState[static_cast<std::size_t>(i)], StateID::AtkComboStateID,
                ("combo" + std::to_string(i)).c_str());
        }
        ai->aiParam = Rates();
        ai->SetRandomSource([this](int lo, int hi) {
            EXPECT_EQ(lo, 0);
            EXPECT_EQ(hi, 10000);
            ++drawsTaken;
            if (draws.empty()) {
                ranDry = true;
                return 9999;  // fails every test short of 100
            }
            const int v = draws.front();
            draws.pop_front();
            return v;
        });
        InGameManager::I().isFighting = true;
        world.Step();  // first steps done
    }

    // A middling row: every rate strictly between 0 and 100, so a draw of 0 passes and 99 fails.
    static ConfigAIRecord Rates() {
        ConfigAIRecord r;
        r.melee_range = 22;
        r.defend_move_range = 50;
        r.strong_atk_range = 40;
        r.defend_rate = r.counter_atk_rate = r.counter_strong_atk_rate = r.counter_counter_rate = 50;
        r.counter_block_rate = r.block_counter_rate = r.melee_rate = 50;
        r.atk_combo_rate = 60;
        r.atk_strong_rate = 20;
        r.stop_atk_rate = r.dash_counter_rate = r.dash_atk_combo_rate = r.dash_atk_strong_rate = 50;
        r.dash_atk_counter_rate = r.normal_skill_rate = r.super_skill_rate = r.ultra_skill_rate = 50;
        r.charge_rate = r.transorm_rate = 50;
        r.action_delay = 0.5f;
        return r;
    }

    void Script(std::initializer_list<int> values) { draws.insert(draws.end(), values); }
    void Script(const std::vector<int>& values) { draws.insert(draws.end(), values.begin(), values.end()); }
    void Place(float distance) { npc->transform().localPosition = {distance, 0, 0}; }
    HookedState& Slot(BasicState* s) { return static_cast<HookedState&>(*s); }
    // Puts the opponent in a state without running its entry, and forgets the log.
    void Start(BasicState* state) {
        npc->ChangeState(state);
        log.clear();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }
};

}  // namespace fighters_test
