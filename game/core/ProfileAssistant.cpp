/*
 * Keeps the assistant in a slot of its World and, on waking, makes the profile read from the
 * device the current one.
 */
#include "game/core/ProfileAssistant.h"

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/core/CurrentUser.h"
#include "game/core/UserUtils.h"

namespace game {
namespace {
struct AssistantSlot {
    engine::Ref<ProfileAssistant> main;
};
}  // namespace

ProfileAssistant* ProfileAssistant::main() { return engine::World::Current().Service<AssistantSlot>().main.get(); }

void ProfileAssistant::Awake() {
    // An assistant that wakes later in the same World takes the slot over.
    world().Service<AssistantSlot>().main = this;
    CurrentUser::SetMain(UserUtils::ReadProfileFromDevice());
}

void ProfileAssistant::ClearData() {
    UserUtils::RemoveProfileFromDevice();
    CurrentUser::SetMain(CurrentUser::New());
}

}  // namespace game
