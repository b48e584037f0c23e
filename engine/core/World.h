#pragma once
// Everything one running game owns: objects, scenes, clocks, random streams,
// routines and services. One World per thread; a new World is a fresh
// process, so tests and benchmarks can run many.
#include <any>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

// The points of a frame where other facilities plug in their work.
enum class FramePhase {
    Input,    // platform events become the touch kit's state
    Animate,  // tweens and animation tracks advance
    Render,   // when a renderer is attached
    Commit,   // end of frame: dirty preferences are committed
};

class World {
public:
    struct Config {
        std::uint64_t seed = 1;
        // The device clock at start, in 100 ns ticks since 0001-01-01 local time.
        // Defaults to 2026-01-03T17:00:00 so that runs are reproducible.
        std::int64_t deviceClockStartTicks = 639030564000000000LL;
        std::int64_t localOffsetTicks = 0;
        std::filesystem::path dataDir;
        std::filesystem::path assetRoot;
    };

    explicit World(Config config);
    World() : World(Config{}) {}
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The World of this thread (the newest one alive, or one made current by a Scope).
    static World& Current();
    static World* CurrentOrNull();
    class Scope {
    public:
        explicit Scope(World& w);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        World* previous_;
    };

    [[nodiscard]] const Config& config() const { return config_; }

    // ---- the frame ----
    // One fixed logic step: the whole frame order, in one place.
    void Step();
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) Step();
    }
    [[nodiscard]] FrameClock& clock() { return clock_; }
    [[nodiscard]] const FrameClock& clock() const { return clock_; }
    [[nodiscard]] float timeScale() const { return clock_.timeScale; }
    void SetTimeScale(float scale) { clock_.timeScale = scale < 0 ? 0 : scale; }
    [[nodiscard]] float deltaTime() const { return clock_.deltaTime; }
    [[nodiscard]] float unscaledDeltaTime() const { return clock_.unscaledDeltaTime; }
    // The device's local clock: its value at start advanced by real time.
    [[nodiscard]] std::int64_t DeviceNowTicks() const;

    SubscriptionToken AddFrameHook(FramePhase phase, std::function<void()> hook, int order = 0);
    void RemoveFrameHook(SubscriptionToken token);

    // ---- objects ----
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject& Instantiate(const Template& tmpl, GameObject* parent = nullptr);
    // Destruction takes effect at the end of the frame (after `delaySeconds` of scaled time).
    void Destroy(GameObject& object, float delaySeconds = 0);
    void Destroy(Component& component);
    void DestroyImmediate(GameObject& object);
    // Keeps a root object (or the root of the given object) across scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // Holds back Awake/OnEnable of everything created until the outermost
    // guard ends, so builders can wire a whole tree first.
    class DeferLifecycle {
    public:
        explicit DeferLifecycle(World& w);
        ~DeferLifecycle();
        DeferLifecycle(const DeferLifecycle&) = delete;
        DeferLifecycle& operator=(const DeferLifecycle&) = delete;

    private:
        World& world_;
    };

    [[nodiscard]] GameObject* FindWithTag(std::string_view tag) const;
    [[nodiscard]] std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // A root object (active) by name, or a path "Root/Child".
    [[nodiscard]] GameObject* Find(std::string_view path) const;
    template <class T>
    [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const {
        for (GameObject* root : RootObjects())
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* root : RootObjects()) {
            auto found = root->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), found.begin(), found.end());
        }
        return out;
    }
    // Root objects in creation order (the loaded scene and the kept ones).
    [[nodiscard]] std::vector<GameObject*> RootObjects() const;
    [[nodiscard]] std::size_t ObjectCount() const { return objects_.size(); }
    [[nodiscard]] GameObject* ObjectById(std::uint64_t id) const;

    // ---- scenes, routines, randomness ----
    [[nodiscard]] SceneManager& scenes() { return scenes_; }
    [[nodiscard]] RoutineScheduler& routines() { return routines_; }
    // The main random stream, seeded from the config.
    [[nodiscard]] Random& random() { return random_; }
    // A named stream, independent of the others and of the order of first use.
    [[nodiscard]] Random& RandomStream(std::string_view name);

    // ---- application events ----
    void SendApplicationFocus(bool hasFocus);
    void SendApplicationPause(bool paused);
    // OnApplicationQuit on every component, then the end-of-frame commit.
    void SendApplicationQuit();
    [[nodiscard]] bool QuitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    // ---- services: one instance of a type per World ----
    // Made on first use, from (World&) when it has such a constructor.
    template <class T>
    T& Service() {
        if (T* existing = FindService<T>()) return *existing;
        if constexpr (std::is_constructible_v<T, World&>) {
            return SetService<T>(std::make_unique<T>(*this));
        } else {
            return SetService<T>(std::make_unique<T>());
        }
    }
    template <class T>
    [[nodiscard]] T* FindService() const {
        auto it = serviceIndex_.find(std::type_index(typeid(T)));
        return it == serviceIndex_.end() ? nullptr : static_cast<T*>(services_[it->second].get());
    }
    // Installs (or replaces) the instance: tests inject doubles this way.
    template <class T>
    T& SetService(std::unique_ptr<T> instance) {
        T& ref = *instance;
        std::shared_ptr<void> holder(std::move(instance));
        auto key = std::type_index(typeid(T));
        auto it = serviceIndex_.find(key);
        if (it != serviceIndex_.end()) {
            services_[it->second] = std::move(holder);
        } else {
            serviceIndex_[key] = services_.size();
            services_.push_back(std::move(holder));
        }
        return ref;
    }

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;

    // Frame phases, in order.
    void BeginFrame();
    void RunHooks(FramePhase phase);
    void RunFirstSteps();
    void RunUpdates();
    void RunLateUpdates();
    void RemoveDestroyed();

    // Lifecycle plumbing used by GameObject and Component.
    void OnComponentAttached(Component& c);
    void Wake(Component& c);
    void DeliverEnable(Component& c);
    void DeliverDisable(Component& c);
    void OnActivated(GameObject& o);
    void OnDeactivated(GameObject& o);
    void DestroyNow(GameObject& o);
    void DestroyComponentNow(Component& c);
    void MergePendingUpdates();
    void UnloadScene(int sceneHandle);
    int CurrentSceneHandle() const;

    Config config_;
    World* previousCurrent_ = nullptr;
    FrameClock clock_;
    RoutineScheduler routines_{clock_};
    SceneManager scenes_{*this};
    Random random_;
    std::unordered_map<std::string, std::unique_ptr<Random>> streams_;

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    std::unordered_map<std::uint64_t, GameObject*> byId_;
    std::uint64_t nextObjectId_ = 1;
    std::uint64_t nextComponentSeq_ = 1;

    // A component that may be destroyed while a batch it is in runs.
    struct ComponentRef {
        Component* ptr;
        std::weak_ptr<const void> life;
        [[nodiscard]] Component* get() const { return life.expired() ? nullptr : ptr; }
    };
    std::vector<Component*> updateList_;  // sorted by (order, creation); destroyed ones nulled
    bool updateListHasHoles_ = false;
    std::vector<Component*> pendingUpdates_;
    std::vector<ComponentRef> startQueue_;
    int deferDepth_ = 0;
    std::vector<ComponentRef> deferred_;

    struct TimedDestroy {
        std::weak_ptr<const void> life;
        GameObject* object;
        double at;
    };
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<std::pair<std::weak_ptr<const void>, GameObject*>> destroyQueue_;
    std::vector<std::pair<std::weak_ptr<const void>, Component*>> componentDestroyQueue_;

    using HookCall = std::shared_ptr<std::function<void()>>;
    struct Hook {
        SubscriptionToken token;
        FramePhase phase;
        int order;
        HookCall run;  // shared, so a phase can list its hooks without copying them
    };
    std::vector<Hook> hooks_;
    std::vector<HookCall> dueHooks_;  // reused by every phase
    SubscriptionToken nextHookToken_ = 1;

    std::vector<std::shared_ptr<void>> services_;
    std::unordered_map<std::type_index, std::size_t> serviceIndex_;
    bool quitRequested_ = false;
};

}  // namespace engine
