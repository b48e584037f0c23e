/*
 * Replaces the active scene, either at once or when a queued background load is ready; both ways
 * end in Activate. Only the front of the queue advances, so a load that waits for permission holds
 * up those behind it.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void SceneManager::Register(int buildIndex, std::string name, SceneBuilder build) {
    scenes_[buildIndex] = Entry{std::move(name), std::move(build)};
}

void SceneManager::LoadScene(int buildIndex) { Activate(buildIndex); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex_ = buildIndex;
    if (!IsRegistered(buildIndex)) {
        // It never completes, like a load that cannot find its scene; the log says why.
        LogError("[SceneManager] scene " + std::to_string(buildIndex) + " is not in the build");
        return op;
    }
    queue_.push_back(op);
    return op;
}

void SceneManager::AdvanceLoads() {
    if (queue_.empty()) return;
    auto op = queue_.front();
    if (op->progress_ < 0.9f) {
        // With framesToLoad at 6 the step is about 0.15; at zero or less one call goes straight to
        // 0.9.
        const float step = framesToLoad > 0 ? 0.9f / static_cast<float>(framesToLoad) : 0.9f;
        op->progress_ = std::min(0.9f, op->progress_ + step);
        return;
    }
    if (!op->allowSceneActivation) return;
    queue_.erase(queue_.begin());
    Activate(op->buildIndex_);
    op->progress_ = 1.0f;
    op->done_ = true;
    op->completed.Raise();
}

void SceneManager::Activate(int buildIndex) {
    auto it = scenes_.find(buildIndex);
    if (it == scenes_.end()) {
        LogError("[SceneManager] scene " + std::to_string(buildIndex) + " is not in the build");
        return;
    }
    if (active_.IsValid()) world_.UnloadScene(active_.handle);
    // Set before the builder runs, because CreateObject stamps new objects with the active handle.
    // A fresh handle also tells a reloaded scene from its predecessor.
    active_ = SceneInfo{buildIndex, it->second.name, nextHandle_++};
    world_.clock_.sceneLoadedAt = world_.clock_.time;
    {
        World::DeferLifecycle hold(world_);
        if (it->second.build) it->second.build(world_);
    }
    // A copy, so a listener that loads another scene does not alter what later listeners receive.
    SceneInfo loaded = active_;
    sceneLoaded.Raise(loaded, LoadSceneMode::Single);
}

}  // namespace engine
