/*
 * Carries a save problem from the preferences store to a message dialog. The store's event only
 * records the latest problem; a per-frame hook checks whether it can be shown and does so once.
 */
#include "game/core/SaveProblemNotice.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/GameTypes.h"
#include "game/core/Localize.h"
#include "game/ui/DialogManager.h"

namespace game {

SaveProblemNotice::SaveProblemNotice(engine::World& world) : world_(world) {
    auto* store = world.FindService<engine::PreferenceStore>();
    // Without a store nothing is hooked, so hook_ stays 0 and the destructor has nothing to
    // remove.
    if (store == nullptr) return;
    // Takes in a problem the store already had before the subscription below could hear of it.
    pending_ = store->saveProblem();
    subscription_ = store->OnSaveProblem.SubscribeScoped([this](engine::SaveProblem problem) {
        pending_ = problem;  // a problem that cleared before a menu came is not told
    });
    hook_ = world.AddFrameHook(engine::FramePhase::Input, [this] { ShowWhenPossible(); });
}

SaveProblemNotice::~SaveProblemNotice() {
    // The hook's callback holds this object's address, so it must not outlive the object.
    if (hook_ != 0) world_.RemoveFrameHook(hook_);
}

std::string SaveProblemNotice::Message(engine::SaveProblem problem) {
    const char* wordKey = "Other.SaveProblem.Error";
    switch (problem) {
        case engine::SaveProblem::DiskFull: wordKey = "Other.SaveProblem.DiskFull"; break;
        case engine::SaveProblem::ReadOnly: wordKey = "Other.SaveProblem.ReadOnly"; break;
        case engine::SaveProblem::Locked: wordKey = "Other.SaveProblem.InUse"; break;
        // Both keep the general error word chosen above.
        case engine::SaveProblem::None:
        case engine::SaveProblem::Failed: break;
    }
    return Localisation().Format("Other.CannotSave", Localize(wordKey));
}

void SaveProblemNotice::ShowWhenPossible() {
    if (shown_ || pending_ == engine::SaveProblem::None || !DialogManager::Exists()) return;
    const int scene = world_.scenes().ActiveScene().buildIndex;
    if (scene != SceneIndex::BootScene && scene != SceneIndex::MainScene) return;
    // Set before the dialog opens and never cleared, so later frames stop at the first check even
    // if another problem is reported.
    shown_ = true;
    engine::LogWarning(std::string("[Save] telling the player that progress cannot be saved (") +
                       engine::SaveProblemWord(pending_) + ")");
    auto params = std::make_shared<MessageDialogParams>(Message(pending_));
    DialogManager::I().ShowDialog(DialogIndex::MessageDialog, params);
}

}  // namespace game
