/*
 * Builds a small fight scene in code and plays one exchange in it. Start makes the map, floor and
 * camera first, then asks InGameManager for both fighters, fills an empty combo slot and starts
 * Demo, which waits for the landings, opens the fight and forces the strike. The strike state
 * learns of a hit through ReloadState and pays KI as it is left. Update only mirrors both fighters
 * into the label.
 */
#include "game/battle/DevArena.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/resources/Resources.h"
#include "engine/serial/Format.h"
#include "engine/ui/Text.h"
#include "game/battle/CameraFxHandle.h"
#include "game/battle/InGameGUI.h"
#include "game/battle/InGameManager.h"
#include "game/fighters/BaseCharacter.h"
#include "game/fighters/FighterMoveController2D.h"
#include "game/fighters/MapInfo.h"

namespace game {

namespace {

constexpr float kCameraHalfHeight = 90;
constexpr float kCameraAspect = 16.0f / 9.0f;
constexpr engine::Vec2 kCameraCentre{0, 70};

// One combo-like strike for the arena: plays the first combo animation (its
// "Hit" event switches the attack box on), learns from the hit road whether it
// landed, and on leaving gives the KI a landed combo step gives.
class ArenaStrikeState final : public BasicState {
public:
    explicit ArenaStrikeState(BaseCharacter& parent) : BasicState(StateID::AtkComboStateID), parent_(parent) {}

    void EnterState() override {
        time_ = 0;
        landed_ = false;
        parent_.PlayAnimation("Atk_Combo_0");
    }
    // A null or differently typed param fails the cast and leaves landed_ alone; a later report
    // overwrites an earlier one.
    void ReloadState(const ReloadStateParam* param) override {
        if (const auto* atk = dynamic_cast<const AtkReloadParam*>(param)) landed_ = atk->isHitOP;
    }
    void ExcuseState() override { time_ += engine::World::Current().deltaTime(); }
    void CheckNextState() override {
        if (time_ > kEndTime) parent_.ChangeState(parent_.idleState.get());
    }
    // The reward waits for the exit, so the hit report may arrive at any moment of the strike. A
    // full KI bar gets nothing.
    void ExitState() override {
        if (landed_ && parent_.KI() < parent_.maxKI) parent_.RecoveryKI();
    }

private:
    static constexpr float kEndTime = 0.6f;
    BaseCharacter& parent_;
    float time_ = 0;
    bool landed_ = false;
};

}  // namespace

void DevArena::Start() {
    engine::World& w = world();
    engine::GameObject& arena = w.CreateObject("Arena");
    arena.SetTag(MapInfo::kTag);
    auto& map = arena.AddComponent<MapInfo>();
    map.left = kLeft;
    map.right = kRight;
    map.ground = kGround;
    map.sky = kSky;
    map.p1SpawmPoint = {-22, 80, 0};
    map.p2SpawmPoint = {22, 80, 0};
    engine::GameObject& floor = w.CreateObject("Ground", &arena);
    // A 40-high sprite centred at y -20 spans -40 to 0, so its top edge lies on the ground line.
    floor.transform().localPosition = {0, kGround - 20, 0};
    auto& floorSprite = floor.AddComponent<engine::SpriteRenderer>("white", engine::Vec2{kRight - kLeft, 40});
    floorSprite.color = {0.35f, 0.3f, 0.25f, 1};

    engine::GameObject& cameraObject = w.CreateObject("Main Camera");
    cameraObject.transform().localPosition = {kCameraCentre.x, kCameraCentre.y, 0};
    cameraObject.AddComponent<engine::Camera>().orthographicSize = kCameraHalfHeight;
    cameraObject.AddComponent<CameraFxHandle>().SetFightSpace(kCameraCentre, kCameraHalfHeight, kCameraAspect);

    InGameManager& battle = InGameManager::I();
    (void)InGameGUI::I();
    player = engine::Ref<BaseCharacter>(battle.CreatePlayer(map));
    npc = engine::Ref<BaseCharacter>(battle.CreateNPC(map));
    battle.LinkFighters();
    if (!player || !npc) {
        engine::LogError("[Arena] the fighters could not be made");
        return;
    }
    // Demo needs a state in slot 0; a fighter that already has a first combo step keeps its own.
    if (!player->atkComboState[0]) player->atkComboState[0] = std::make_unique<ArenaStrikeState>(*player);
    BuildLabels();
    StartCoroutine(Demo());
}

void DevArena::BuildLabels() {
    if (engine::GameObject* canvas = engine::InstantiateTemplate(world(), "ui/Arena/ArenaCanvas"))
        statusLabel_ = engine::FindPart<engine::Text>(*canvas, "Status");
}

void DevArena::Update() {
    auto describe = [](const engine::Ref<BaseCharacter>& f) {
        if (!f) return std::string();
        return engine::Format("{0}  HP {1}/{2}  KI {3}", f->currentPowerData().fighterName, f->HP(), f->MaxHP(),
                              static_cast<int>(f->KI()));
    };
    if (statusLabel_) statusLabel_->text = describe(player) + "      vs      " + describe(npc);
}

engine::Routine DevArena::Demo() {
    // A fighter that is gone or has no move handler counts as landed, so the wait below cannot
    // hang on it.
    auto grounded = [](const engine::Ref<BaseCharacter>& f) {
        return !f || f->moveHandler == nullptr || f->moveHandler->isGrounded();
    };
    co_await engine::WaitUntil{[&] { return grounded(player) && grounded(npc); }};
    InGameManager::I().isFighting = true;
    if (player) player->StartFight();
    if (npc) npc->StartFight();
    co_await engine::WaitForSeconds{0.5f};
    // The fighters may have gone while the routine was suspended, so the references are tested
    // again after each wait.
    if (!player || !npc) co_return;
    const int hpBefore = npc->HP();
    const float kiBefore = player->KI();
    player->ChangeState(player->atkComboState[0].get());
    // With the arena strike in slot 0 this normally ends just after 0.6 s, or earlier if another
    // state takes over or the player is gone. The results are read only afterwards, since the KI
    // reward comes on leaving the state.
    co_await engine::WaitUntil{[this] { return !player || player->stateID() != StateID::AtkComboStateID; }};
    if (player && npc) {
        engine::LogInfo(engine::Format("[Arena] scripted blow: opponent hp {0} -> {1}, player ki {2} -> {3}",
                                       hpBefore, npc->HP(), static_cast<int>(kiBefore),
                                       static_cast<int>(player->KI())));
    }
    demoDone = true;
}

// One object is enough: its Start makes everything else.
void BuildDevArenaScene(engine::World& world) { world.CreateObject("DevArena").AddComponent<DevArena>(); }

}  // namespace game
