/*
 * Gives the fighters one match to talk to, whether or not a battle is installed. Each World's
 * match is owned by its Slot service. Current() looks it up afresh on every call and otherwise
 * returns a shared match that does nothing, so callers need no null check.
 */
#include "game/fighters/FighterMatch.h"

#include "engine/core/World.h"

namespace game {
namespace {

// One static object serves every World without a match, so it must hold no state.
class NoMatch final : public FighterMatch {
public:
    bool IsFighting() const override { return false; }
    bool IsPaused() const override { return false; }
    bool IsDecided() const override { return false; }
    BaseCharacter* Player() const override { return nullptr; }
    bool IsSkillHighlighted() const override { return false; }
    void HighlightSkill(bool, bool) override {}
    bool CanRevive() const override { return false; }
    void CountRevive() override {}
    void EndFight(bool) override {}
    void ShowNewEnemy() override {}
    void ShowDeadOne() override {}
    void ShowHud(bool) override {}
    void ShowPushButton(bool) override {}
    Hub* PlayerHub() override { return nullptr; }
    Hub* NpcHub() override { return nullptr; }
    void ShakeShort() override {}
    void ShakeNormal() override {}
    void FlashCamera() override {}
    void FocusPlayer(float) override {}
    void FocusOpponent(float) override {}
    void EndFocus() override {}
    void HoldInFightSpace() override {}
    // With no fight space, the move controller clamps to the arena's own bounds.
    std::optional<Space> FightSpace() const override { return std::nullopt; }
};

struct Slot {
    std::unique_ptr<FighterMatch> match;
};

}  // namespace

FighterMatch& FighterMatch::Current() {
    static NoMatch none;
    engine::World* world = engine::World::CurrentOrNull();
    Slot* slot = world != nullptr ? world->FindService<Slot>() : nullptr;
    // A Slot may exist and still hold no match, so both are tested.
    return slot != nullptr && slot->match ? *slot->match : none;
}

FighterMatch* FighterMatch::Installed(engine::World& world) {
    Slot* slot = world.FindService<Slot>();
    return slot != nullptr ? slot->match.get() : nullptr;
}

// Destroys the match installed before, so a reference kept from Current() must not outlive this
// call.
void FighterMatch::Install(engine::World& world, std::unique_ptr<FighterMatch> match) {
    world.Service<Slot>().match = std::move(match);
}

}  // namespace game
