/*
 * Queues start-up callbacks until CompleteInit runs them in order; later ones run at once.
 */
#include "engine/platform/ScriptedSocialNetwork.h"

namespace engine {

void ScriptedSocialNetwork::Init(std::function<void()> done) {
    ++initCalls_;
    if (initialized_) {
        if (done) done();
        return;
    }
    if (done) waiting_.push_back(std::move(done));
}

void ScriptedSocialNetwork::CompleteInit() {
    initialized_ = true;
    // Emptied first, so a nested CompleteInit runs nothing twice.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& done : waiting) done();
}

}  // namespace engine
