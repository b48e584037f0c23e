#pragma once
// Scenes by build number: registered builders, synchronous and background
// loads (over several frames, with progress 0..1) that replace the loaded
// scene, and the scene-loaded event. Objects kept across loads live in a
// scene of their own that is never unloaded.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace engine {

class World;

struct SceneInfo {
    int buildIndex = -1;
    std::string name;
    int handle = 0;
    [[nodiscard]] bool IsValid() const { return handle != 0; }
};

enum class LoadSceneMode { Single };

class AsyncOperation {
public:
    [[nodiscard]] float progress() const { return progress_; }
    [[nodiscard]] bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    Event<> completed;

private:
    friend class SceneManager;
    int buildIndex_ = -1;
    float progress_ = 0;
    bool done_ = false;
};

class SceneManager {
public:
    static constexpr int kKeptSceneHandle = -1;  // objects that survive scene loads
    using SceneBuilder = std::function<void(World&)>;

    // Objects made before the first load belong to an untitled scene that the first load replaces.
    explicit SceneManager(World& world) : world_(world), active_{-1, "Untitled", 1} {}

    void Register(int buildIndex, std::string name, SceneBuilder build);
    [[nodiscard]] bool IsRegistered(int buildIndex) const { return scenes_.count(buildIndex) != 0; }

    // Unloads the loaded scene and builds the new one at once.
    void LoadScene(int buildIndex);
    // Loads in the background: progress rises over `framesToLoad` frames, then
    // the scene is activated on the next frame (when allowed). Loads queue.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    [[nodiscard]] bool IsLoading() const { return !queue_.empty(); }

    [[nodiscard]] const SceneInfo& ActiveScene() const { return active_; }
    // Raised after the new scene's objects have woken, before their Start.
    Event<const SceneInfo&, LoadSceneMode> sceneLoaded;

    int framesToLoad = 6;

    // Called by the World once per frame.
    void AdvanceLoads();

private:
    struct Entry {
        std::string name;
        SceneBuilder build;
    };
    void Activate(int buildIndex);

    World& world_;
    std::map<int, Entry> scenes_;
    SceneInfo active_;
    int nextHandle_ = 2;
    std::vector<std::shared_ptr<AsyncOperation>> queue_;
};

}  // namespace engine
