/*
 * Runs the guided fight as a list of steps read from JSON. Start loads the table, resets the
 * control gates and starts Routine, which waits for the fight to begin and then calls RunStep for
 * each entry: unlock the controls, wait for the condition, lock them, let the moves finish. Update
 * feeds those waits by advancing clock_ and noting presses, so step starts and presses share one
 * clock. After the last step Routine unlocks everything and starts the real fight. OnDestroy
 * resets the flags and gates, which live in GameState and not in this object.
 */
#include "game/battle/TutorialScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/ScriptConditions.h"
#include "engine/input/TouchControls.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/resources/LayoutTypes.h"
#include "engine/resources/Resources.h"
#include "engine/serial/Json.h"
#include "engine/text/UnicodeCase.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleScene.h"
#include "game/battle/InGameManager.h"
#include "game/ui/TutorialView1.h"
#include "game/core/Localize.h"
#include "game/fighters/BaseCharacter.h"
#include "game/fighters/PlayerControl.h"
#include "game/fighters/StateID.h"
#include "game/services/AnalyticsManager.h"

namespace game {
namespace {

// Ties one control to its name in the data, its touch button and its HUD picture. Move has no
// button name because Update reads it from the two axes.
struct ControlName {
    TutorialControl control;
    const char* name;    // in the tutorial data
    const char* button;  // on the touch controls
    const char* hud;     // its picture in the battle HUD
};
// The Hold wait looks a row up by Index(control), so the rows must stand in the order of the enum
// values, one for each control.
constexpr std::array<ControlName, kTutorialControlCount> kControls = {{
    {TutorialControl::Move, "move", "", "Controls/Left/Joystick"},
    {TutorialControl::Attack, "attack", "ATK", "Controls/Right/BtnAtk"},
    {TutorialControl::Block, "block", "BLOCK", "Controls/Right/BtnBlock"},
    {TutorialControl::Ki, "ki", "KI", "Controls/Right/BtnKi"},
    {TutorialControl::Teleport, "teleport", "TELEPORT", "Controls/Right/BtnTeleport"},
    {TutorialControl::Charge, "charge", "CHARGE", "Controls/Right/BtnCharge"},
    {TutorialControl::Wavo, "wavo", "WAVO", "Controls/Right/BtnWavo"},
    {TutorialControl::Ultra, "ultra", "ULTRA", "Controls/Right/BtnUltra"},
}};

// The marker stands this far above the opponent's feet, in canvas units.
constexpr float kMarkerAbove = 150;

// The match is exact. An unknown or empty name gives None, which ReadData uses to reject a step.
TutorialControl ControlNamed(const std::string& name) {
    for (const ControlName& c : kControls) {
        if (name == c.name) return c.control;
    }
    return TutorialControl::None;
}

// None has no slot in the per-control arrays, so it must be ruled out before the result is used as
// an index.
std::size_t Index(TutorialControl control) { return static_cast<std::size_t>(control); }

// Null when there is no battle or its player is not a PlayerControl. The step waits take null as
// done, so a player that has gone cannot hold up the tutorial.
PlayerControl* ThePlayer() {
    if (!InGameManager::Exists()) return nullptr;
    return dynamic_cast<PlayerControl*>(InGameManager::I().Player.get());
}

BaseCharacter* TheOpponent() { return InGameManager::Exists() ? InGameManager::I().Npc.get() : nullptr; }

// Straight-line distance over x and y: fighters 3 apart across and 4 apart in height are 5 apart.
float Distance(const BaseCharacter& a, const BaseCharacter& b) {
    const auto pa = a.transform().position();
    const auto pb = b.transform().position();
    return std::hypot(pa.x - pb.x, pa.y - pb.y);
}

void SetTraining(bool on) {
    if (BaseCharacter* npc = TheOpponent()) npc->SetTraining(on);
}

}  // namespace

// ---------------------------------------------------------------- flags


bool TutorialScene::isTutorial() { return GameState::isTutorial(); }
// These flags are kept in GameState, so Build can set them before a TutorialScene object exists.
void TutorialScene::SetTutorial(bool value) { GameState::SetTutorial(value); }
bool TutorialScene::isTutorialUI() { return GameState::isTutorialUI(); }
void TutorialScene::SetTutorialUI(bool value) { GameState::SetTutorialUI(value); }

TutorialScene::Controls& TutorialScene::EnabledControls() { return GameState::EnabledTutorialControls(); }

// Hands back a reference, so the caller can open or close the gate by assigning to it.
bool& TutorialScene::Gate(Controls& c, TutorialControl control) {
    switch (control) {
        case TutorialControl::Move: return c.move;
        case TutorialControl::Attack: return c.attack;
        case TutorialControl::Block: return c.block;
        case TutorialControl::Ki: return c.ki;
        case TutorialControl::Teleport: return c.teleport;
        case TutorialControl::Charge: return c.charge;
        case TutorialControl::Wavo: return c.wavo;
        // None shares this exit only so that each path returns a reference. UnlockUIObj and
        // LockUIObj return before they would ask for it.
        case TutorialControl::Ultra:
        case TutorialControl::None: break;
    }
    return c.ultra;
}

// ---------------------------------------------------------------- data

namespace {

// A field of the tutorial table: absent gives the default silently; a value
// of the wrong type (or a number out of its type's range) gives the default
// with an error naming the field, never an exception out of the reader.
template <class T>
T Field(const engine::Json& object, const char* key, T fallback, const std::string& where) {
    // With "count": "two" and a fallback of 1, the key is found, the type test fails, the error
    // names the step and the value, and 1 is returned.
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (engine::HoldsA<T>(*it)) return it->template get<T>();
    engine::LogError("[Tutorial] " + where + ": \"" + key + "\" is " + it->dump() + ", not " +
                     (std::is_same_v<T, bool>          ? "true or false"
                      : std::is_same_v<T, std::string> ? "a text"
                                                       : "a number in range") +
                     "; the default is used");
    return fallback;
}

}  // namespace

// Bad data shortens the tutorial instead of stopping it: a table that is not an object gives no
// steps, a bad entry is dropped alone, and a bad field takes its default. With no steps at all
// Routine goes straight on to the real fight.
TutorialData TutorialScene::ReadData(const nlohmann::ordered_json& json) {
    TutorialData data;
    if (!json.is_object()) {
        engine::LogError("[Tutorial] the tutorial data is not an object; the fight starts without its steps");
        return data;
    }
    data.targetMoveDistance = Field(json, "targetMoveDistance", data.targetMoveDistance, "the table");
    // Zero is the lowest value and means that no press made before the step counts.
    data.earlyWindow = std::max(0.0f, Field(json, "earlyWindow", data.earlyWindow, "the table"));
    const auto steps = json.find("steps");
    // A table without "steps" is accepted silently; only a value of the wrong kind is logged.
    if (steps == json.end()) return data;
    if (!steps->is_array()) {
        engine::LogError("[Tutorial] \"steps\" is not a list; the fight starts without its steps");
        return data;
    }
    static const std::array<std::pair<const char*, TutorialWait>, 5> kWaits = {{{"approach", TutorialWait::Approach},
                                                                                 {"presses", TutorialWait::Presses},
                                                                                 {"block", TutorialWait::Block},
                                                                                 {"kiLevel", TutorialWait::KiLevel},
                                                                                 {"hold", TutorialWait::Hold}}};
    int index = 0;
    for (const auto& entry : *steps) {
        // Counted from 1 and raised for rejected entries too, so the number in a message matches
        // the entry's place in the list.
        const std::string where = "step " + std::to_string(++index);
        if (!entry.is_object()) {
            engine::LogError("[Tutorial] " + where + " is not an object; it is left out");
            continue;
        }
        TutorialStep step;
        step.name = Field(entry, "name", std::string{}, where);
        const std::string named = where + (step.name.empty() ? std::string() : " \"" + step.name + "\"");
        step.control = ControlNamed(Field(entry, "control", std::string{}, named));
        // A step that names no wait is finished by presses of its control.
        const std::string wait = Field(entry, "wait", std::string{"presses"}, named);
        const auto found = std::find_if(kWaits.begin(), kWaits.end(), [&](const auto& w) { return wait == w.first; });
        // Dropping steps without a known control here is what lets RunStep and PressesSince use
        // the control as an array index without a test of their own.
        if (step.control == TutorialControl::None || found == kWaits.end()) {
            engine::LogError("[Tutorial] step \"" + step.name + "\" has an unknown control or wait; it is left out");
            continue;
        }
        step.wait = found->second;
        // A count of 0 would be met before the player did anything, so at least one press is
        // required.
        step.count = std::max(1, Field(entry, "count", 1, named));
        step.ki = Field(entry, "ki", 0.0f, named);
        if (const auto also = entry.find("also"); also != entry.end() && also->is_array()) {
            for (const auto& name : *also) {
                // Entries that are not text or name no known control are passed over without a
                // message, and the rest of the list still counts.
                if (name.is_string() && ControlNamed(name.get<std::string>()) != TutorialControl::None) {
                    step.also.push_back(ControlNamed(name.get<std::string>()));
                }
            }
        } else if (also != entry.end()) {
            engine::LogError("[Tutorial] " + named + ": \"also\" is not a list; it is ignored");
        }
        step.opponentAttacks = Field(entry, "opponentAttacks", false, named);
        step.after = std::max(0.0f, Field(entry, "after", 0.0f, named));
        step.hint = Field(entry, "hint", std::string{}, named);
        const bool gathersKi = step.control == TutorialControl::Charge ||
                               std::find(step.also.begin(), step.also.end(), TutorialControl::Charge) != step.also.end();
        // Take a step on "ki" that waits for a level of 50 and has no "charge": its gate would
        // stay shut while the step waits for KI to rise, so charge is added to the extras. A level
        // of 0 asks for no gathering and is left alone.
        if (step.wait == TutorialWait::KiLevel && step.ki > 0 && !gathersKi) {
            engine::LogWarning("[Tutorial] step \"" + step.name + "\" waits for KI without a way to gather it; charge is unlocked too");
            step.also.push_back(TutorialControl::Charge);
        }
        data.steps.push_back(std::move(step));
    }
    return data;
}

TutorialData TutorialScene::LoadData() {
    auto asset = engine::World::Current().Service<engine::Resources>().Load<engine::JsonAsset>(kDataPath);
    if (!asset) {
        engine::LogError(std::string("[Tutorial] no tutorial data ") + kDataPath + "; the fight starts without its steps");
        return {};
    }
    return ReadData(asset->json);
}

// ---------------------------------------------------------------- the scene

void TutorialScene::Build(engine::World& world) {
    // The tutorial's flags are on before the battle wakes, so it builds the tutorial's arena.
    SetTutorial(true);
    BuildBattleScene(world);
    engine::GameObject* canvas = engine::InstantiateTemplate(world, kLayoutPath);
    // If the layout gives no object, a plain one carries the component. The hint, marker and alert
    // are tested for null wherever they are used, so the steps still run, just without those
    // pictures.
    engine::GameObject& holder = canvas != nullptr ? *canvas : world.CreateObject("TutorialCanvas");
    holder.AddComponent<TutorialScene>();
}

void TutorialScene::RegisterScriptCondition(engine::World& world) {
    world.Service<engine::ScriptConditions>().Register(
        "tutorialStep",
        [](engine::World&, const nlohmann::json& argument) {
            // The test is "at least", so a script waiting for step 3 also passes at step 4 or
            // later and cannot miss a short step. Without a tutorial scene it is false.
            return argument.is_number_integer() && Exists() && I().currentStep() >= argument.get<int>();
        },
        [](const nlohmann::json& argument) { return argument.is_number_integer() ? "" : "needs a step number"; });
}

void TutorialScene::Awake() {
    engine::GameObject& self = gameObject();
    objLock = self.Find("Lock");
    objAlert = self.Find("Alert");
    objTargetNPC = self.Find("MoveHere");
    objHint = self.Find("Hint");
    if (engine::GameObject* t = self.Find("MoveHere/Text")) txtMoveHere = t->GetComponent<engine::Text>();
    if (engine::GameObject* t = self.Find("Hint/Text")) txtHint = t->GetComponent<engine::Text>();
    if (engine::GameObject* t = self.Find("Alert/Text")) txtAlert = t->GetComponent<engine::Text>();
}

void TutorialScene::Start() {
    if (objAlert != nullptr) objAlert->SetActive(false);
    if (objTargetNPC != nullptr) objTargetNPC->SetActive(false);
    if (objHint != nullptr) objHint->SetActive(false);
    data_ = LoadData();
    SetTutorial(true);
    // The gates outlast the scene object, so they are put back to their initial values before the
    // first step opens any.
    EnabledControls() = Controls{};
    // Written and saved at the start, so these keys stay at 1 even when the fight is left before
    // its last step.
    for (const char* key : kOverlayKeys) engine::PlayerPrefs::SetInt(key, 1);
    engine::PlayerPrefs::Save();
    Localize();
    BindHud();
    // Started last, because Routine reads the steps from data_ and shows the buttons that BindHud
    // collected.
    StartCoroutine(Routine());
}

void TutorialScene::BindHud() {
    engine::GameObject* hud = nullptr;
    for (engine::GameObject* root : world().RootObjects())
        if (root->name() == "BattleHUD") hud = root;
    // Without the HUD the button and highlight arrays stay null. The methods that use them test
    // for that, so the gates and waits still work.
    if (hud == nullptr) {
        engine::LogWarning("[Tutorial] no battle HUD: the controls show no highlights");
        return;
    }
    for (const ControlName& c : kControls) {
        engine::GameObject* button = engine::FindRelative(*hud, c.hud);
        const std::size_t i = Index(c.control);
        tfButtons[i] = button;
        if (button == nullptr) continue;
        // A highlight that already exists is kept, so binding again does not stack a second one on
        // the button.
        if (fxObj[i] == nullptr) fxObj[i] = engine::InstantiateTemplate(world(), kHighlightPath, button);
        if (fxObj[i] != nullptr) {
            fxObj[i]->SetAsFirstSibling();  // under the control's own picture and label
            fxObj[i]->SetActive(false);
        }
        // The controls start hidden. RunStep reveals one when a step first needs it, and locking
        // it afterwards does not hide it again.
        ShowButton(c.control, false);
    }
}

// Hides by a scale of 0 instead of deactivating, so the button's object stays active. IsShown
// reads the same scale back, so the two must change together.
void TutorialScene::ShowButton(TutorialControl control, bool shown) {
    if (control == TutorialControl::None) return;
    if (engine::GameObject* button = tfButtons[Index(control)]) {
        const float s = shown ? 1.0f : 0.0f;
        button->transform().localScale = {s, s, 1};
    }
}

bool TutorialScene::IsShown(TutorialControl control) const {
    const engine::GameObject* button = control == TutorialControl::None ? nullptr : tfButtons[Index(control)];
    return button != nullptr && button->transform().localScale.x > 0;
}

bool TutorialScene::IsHighlighted(TutorialControl control) const {
    const engine::GameObject* fx = control == TutorialControl::None ? nullptr : fxObj[Index(control)];
    return fx != nullptr && fx->activeSelf();
}

void TutorialScene::PlaceMarker() {
    if (objTargetNPC == nullptr || !objTargetNPC->activeSelf()) return;
    const BaseCharacter* npc = TheOpponent();
    const engine::Camera* camera = engine::Camera::main(world());
    auto* marker = objTargetNPC->GetComponent<engine::RectTransform>();
    auto* canvas = gameObject().GetComponent<engine::RectTransform>();
    if (npc == nullptr || camera == nullptr || marker == nullptr || canvas == nullptr) return;
    // The position goes from world to screen and then into the canvas's own coordinates, and is
    // worked out anew each frame because the opponent and the camera can move.
    const engine::Vec3 screen = camera->WorldToScreenPoint(npc->transform().position());
    const engine::Vec2 feet = canvas->ScreenToLocal({screen.x, screen.y});
    // Taking off the rect's centre measures the point from the middle of the canvas. With the
    // centre at (0, 0), feet at (200, -100) put the marker at (200, 50).
    marker->SetAnchoredPosition(feet - canvas->rect().center() + engine::Vec2{0, kMarkerAbove});
}

void TutorialScene::OnDestroy() {
    // Makes the clean-up run once, even if this is called again.
    if (disabled_) return;
    disabled_ = true;
    if (AnalyticsManager::Exists()) AnalyticsManager::I().tutorial_complete();
    // Left on, these flags would carry the tutorial into whatever runs after this scene.
    SetTutorial(false);
    SetTutorialUI(false);
    EnabledControls() = Controls{};
}

void TutorialScene::Update() {
    // Built from scaled time, so the clock stands still whenever the game does, and the early
    // window and settle limit are measured in game time.
    clock_ += world().deltaTime();
    PlaceMarker();
    // Every press is noted, locked or not: a step accepts one made a moment before it began.
    const auto* controls = world().FindService<engine::TouchControls>();
    if (controls == nullptr) return;
    for (const ControlName& c : kControls) {
        // Move has no press event: a stick held over adds one entry per frame, while a button adds
        // one per press. Entries for Move therefore only tell whether it was pushed, not how
        // often.
        const bool pressed = c.control == TutorialControl::Move
                                 ? (controls->GetAxis("Horizontal") != 0 || controls->GetAxis("Vertical") != 0)
                                 : controls->GetButtonDown(c.button);
        if (pressed) pressTimes_[Index(c.control)].push_back(clock_);
    }
}

// With a step begun at 10 and an early window of 0.5, presses at 9.3, 9.6, 9.8 and 10.2 count as
// 2: the first is too old, the next two together give 1, and the last gives 1.
int TutorialScene::PressesSince(TutorialControl control, float since) const {
    const auto& times = pressTimes_[Index(control)];
    const float from = since - data_.earlyWindow;
    int early = 0;
    int during = 0;
    for (float t : times) {
        if (t >= since) {
            ++during;
        } else if (t >= from) {
            early = 1;  // one early press counts, not a burst of them
        }
    }
    return during + early;
}

// Opens the gate and lights the highlight, but does not reveal the button; RunStep calls
// ShowButton for that.
void TutorialScene::UnlockUIObj(TutorialControl control) {
    if (control == TutorialControl::None) return;
    Gate(EnabledControls(), control) = true;
    if (engine::GameObject* fx = fxObj[Index(control)]) fx->SetActive(true);
}

void TutorialScene::LockUIObj(TutorialControl control) {
    // Done before the test for None, so the alert goes away whichever control is locked.
    if (objAlert != nullptr) objAlert->SetActive(false);
    if (control == TutorialControl::None) return;
    Gate(EnabledControls(), control) = false;
    if (engine::GameObject* fx = fxObj[Index(control)]) fx->SetActive(false);
}

// Opens the gates only and lights no highlights, as the real fight needs none.
void TutorialScene::UnlockAll() {
    Controls& c = EnabledControls();
    c = Controls{true, true, true, true, true, true, true, true};
}

void TutorialScene::Localize() {
    if (txtMoveHere != nullptr) txtMoveHere->text = engine::ToUpper(game::Localize("Tutorial.MoveToHere"));
    if (txtAlert != nullptr) txtAlert->text = game::Localize(kAlertKey);
    // The key of the current hint is kept for this: running the method again puts the same hint in
    // the language now chosen.
    if (txtHint != nullptr && !hintKey_.empty()) txtHint->text = game::Localize(hintKey_);
}

void TutorialScene::ShowHint(const std::string& key) {
    // The data names localisation keys, so a hint follows the chosen language.
    hintKey_ = key;
    if (txtHint != nullptr) txtHint->text = key.empty() ? std::string() : game::Localize(key);
    // An empty key hides the whole hint box, not just its text.
    if (objHint != nullptr) objHint->SetActive(!key.empty());
}

// Gives the text only while the hint box is switched on, so a hint that has been hidden is not
// reported.
std::string TutorialScene::hintText() const {
    return txtHint != nullptr && objHint != nullptr && objHint->activeSelf() ? txtHint->text : std::string{};
}

engine::Routine TutorialScene::Routine() {
    SetTutorialUI(true);
    // The condition is tested before each wait, so a fight already running costs no extra frame.
    for (auto done = [] { return InGameManager::Exists() && InGameManager::I().isFighting; }; !done();) co_await engine::NextFrame{};
    if (AnalyticsManager::Exists()) AnalyticsManager::I().tutorial_begin();
    SetTraining(true);
    for (std::size_t i = 0; i < data_.steps.size(); ++i) {
        // The index counts from 0. With six steps it runs from 0 to 5, and the value 6 set after
        // the loop means that all are done.
        step_ = static_cast<int>(i);
        co_await RunStep(data_.steps[i]);
    }
    step_ = static_cast<int>(data_.steps.size());
    ShowHint("");
    UnlockAll();
    for (const ControlName& c : kControls) ShowButton(c.control, true);  // the real fight needs them all
    // The opponent stays in training through the start sequence, so the last
    // units of the ultra still in flight cannot hurt it; the real fight then
    // begins against an opponent at its full health.
    if (objAlert != nullptr) objAlert->SetActive(true);
    // Awaited to its end, so training is switched off and health refilled only when the start
    // sequence is over.
    if (InGameManager::Exists()) co_await InGameManager::I().IEStartGame();
    SetTraining(false);
    if (BaseCharacter* npc = TheOpponent()) npc->SetHP(npc->MaxHP());
    if (objAlert != nullptr) objAlert->SetActive(false);
    if (objLock != nullptr) objLock->SetActive(false);
    SetTutorialUI(false);
    finished_ = true;
}

// The step is held by reference across the waits, so data_.steps must not be changed or resized
// while the routine runs.
engine::Routine TutorialScene::RunStep(const TutorialStep& step) {
    // Taken before the controls open, so a press made from this moment on counts in full, and
    // older ones only within the early window.
    const float began = clock_;
    ShowButton(step.control, true);
    UnlockUIObj(step.control);
    for (TutorialControl extra : step.also) {
        ShowButton(extra, true);
        UnlockUIObj(extra);
    }
    ShowHint(step.hint);
    // The opponent fights back only while the step's wait lasts; training is switched on again
    // right after it.
    if (step.opponentAttacks) SetTraining(false);
    const TutorialControl control = step.control;
    switch (step.wait) {
        case TutorialWait::Approach: {
            if (objTargetNPC != nullptr) objTargetNPC->SetActive(true);
            // A push of the stick is asked for first, so a player who already stands close enough
            // still has to move once.
            for (auto done = [this, began] { return PressesSince(TutorialControl::Move, began) > 0; }; !done();) co_await engine::NextFrame{};
            const float distance = data_.targetMoveDistance;
            for (auto done = [distance] {
                const PlayerControl* player = ThePlayer();
                const BaseCharacter* npc = TheOpponent();
                return player == nullptr || npc == nullptr || Distance(*player, *npc) <= distance;
            }; !done();) co_await engine::NextFrame{};
            if (PlayerControl* player = ThePlayer()) {
                // Clears the stored stick input on arrival, so the fighter does not carry on with
                // the last push.
                player->inputCtr.moveX = 0;
                player->inputCtr.moveY = 0;
            }
            if (objTargetNPC != nullptr) objTargetNPC->SetActive(false);
            break;
        }
        case TutorialWait::Presses: {
            const int count = step.count;
            for (auto done = 
                [this, control, began, count] { return PressesSince(control, began) >= count; }; !done();) co_await engine::NextFrame{};
            break;
        }
        case TutorialWait::Block:
            // Watches the fighter's state and not the button, so a press that does not lead to a
            // block does not finish the step.
            for (auto done = [] {
                const PlayerControl* player = ThePlayer();
                return player == nullptr || player->stateID() == StateID::BlockStateID;
            }; !done();) co_await engine::NextFrame{};
            break;
        case TutorialWait::KiLevel: {
            // Two conditions in turn: the control must be pressed once, then KI must reach the
            // level. A player whose KI is already high enough still has to make the press.
            for (auto done = [this, control, began] { return PressesSince(control, began) > 0; }; !done();) co_await engine::NextFrame{};
            const float ki = step.ki;
            for (auto done = [ki] {
                const PlayerControl* player = ThePlayer();
                return player == nullptr || player->KI() >= ki;
            }; !done();) co_await engine::NextFrame{};
            break;
        }
        case TutorialWait::Hold:
            // Asks whether the button is down now, not when it was pressed, so one held since
            // before the step began counts at once.
            for (auto done = [this, control] {
                const auto* controls = world().FindService<engine::TouchControls>();
                const char* button = kControls[Index(control)].button;
                return controls == nullptr || controls->GetButton(button);
            }; !done();) co_await engine::NextFrame{};
            break;
    }
    if (step.opponentAttacks) SetTraining(true);
    // The controls stay unlocked through this pause, which runs in game time, so the player can go
    // on using the move.
    if (step.after > 0) co_await engine::WaitForSeconds{step.after};
    LockUIObj(step.control);
    for (TutorialControl extra : step.also) LockUIObj(extra);
    // The next step starts when this move is over (locked, it cannot be
    // started again): a combo still landing, an ultra still on screen or the
    // opponent's own attack still running.
    co_await WaitForMovesToFinish();
}

engine::Routine TutorialScene::WaitForMovesToFinish() {
    const auto moving = [](const BaseCharacter* fighter) {
        // A fighter that is gone counts as finished, so it cannot delay the next step.
        if (fighter == nullptr) return false;
        switch (fighter->stateID()) {
            case StateID::AtkComboStateID:
            case StateID::SuperMoveStateID:
            case StateID::NormalMoveStateID:
            case StateID::CounterStateID:
            case StateID::UltimateMoveStateID:
            case StateID::UlTraMoveStateID:
            case StateID::HitNormalStateID:
            case StateID::HitHardStateID:
            case StateID::DashStateID: return true;
            default: return false;
        }
    };
    const float began = clock_;
    // The limit of kSettleSeconds ends the wait even if a fighter stays in one of these states, or
    // if the two keep starting new moves in turn.
    while ((moving(ThePlayer()) || moving(TheOpponent())) && clock_ - began < kSettleSeconds)
        co_await engine::NextFrame{};
}

// Works with or without a tutorial scene; without one, "step", "finished" and "hint" are simply
// absent.
nlohmann::ordered_json TutorialScene::DumpState() {
    nlohmann::ordered_json j;
    j["isTutorial"] = isTutorial();
    j["isTutorialUI"] = isTutorialUI();
    if (Exists()) {
        const TutorialScene& scene = I();
        j["step"] = scene.currentStep();
        j["finished"] = scene.finished();
        j["hint"] = scene.hintText();
    }
    // An ordered_json object keeps its members in a vector, so adding "overlays" below may move
    // them. This reference must not be used after that point.
    auto& keys = j["overlayKeys"];
    keys = nlohmann::ordered_json::object();
    for (const char* key : kOverlayKeys) keys[key] = engine::PlayerPrefs::GetInt(key, 0);
    // The guided overlays running on the screens now, with the step they show next.
    auto& running = j["overlays"];
    // Set to an array up front, so with no overlay running the dump shows an empty list and not
    // null.
    running = nlohmann::ordered_json::array();
    if (const engine::World* world = engine::World::CurrentOrNull()) {
        for (const TutorialView1* overlay : world->FindObjectsOfType<TutorialView1>()) {
            if (!overlay->isTutorialRunning) continue;
            running.push_back({{"viewname", overlay->viewname}, {"step", overlay->idTutorial}});
        }
    }
    return j;
}

}  // namespace game
