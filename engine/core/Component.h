#pragma once
// Base of every behaviour attached to a GameObject.
//
// The World calls the lifecycle hooks below; each says when. A hook may create
// and destroy objects, start routines and raise events; destruction always
// takes effect at the end of the frame (or at once with DestroyImmediate).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    [[nodiscard]] GameObject& gameObject() const { return *owner_; }
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] World& world() const { return *world_; }

    [[nodiscard]] bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Kept up to date by SetEnabled and by the owner's activation, so the
    // frame's per-component test reads this component's memory only.
    [[nodiscard]] bool isActiveAndEnabled() const { return activeAndEnabled_; }
    [[nodiscard]] bool IsDestroyed() const { return life_ == nullptr; }

    template <class T> [[nodiscard]] T* GetComponent() const;
    template <class T> [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> [[nodiscard]] T* GetComponentInParent() const;

    // Routines stop when the object is deactivated or destroyed, not when only
    // this component is disabled.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Delayed calls by name in scaled time; they survive disabling and end with the component.
    void Invoke(std::string name, float delaySeconds, std::function<void()> call);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    [[nodiscard]] bool IsInvoking(std::string_view name) const;

    // Orders the per-frame calls: lower first, then creation order. Read once, when added.
    [[nodiscard]] virtual int UpdateOrder() const { return 0; }

    [[nodiscard]] std::weak_ptr<const void> LifeToken() const { return life_; }
    [[nodiscard]] std::uint64_t CreationIndex() const { return seq_; }
    [[nodiscard]] int UpdateOrderIndex() const { return order_; }

protected:
    // Once, when the component first becomes part of an active object
    // (at creation of an active object, or at its first activation).
    virtual void Awake() {}
    // Each time the component becomes active and enabled.
    virtual void OnEnable() {}
    // Once, before the first Update, in the frame after the first enable.
    virtual void Start() {}
    // Every frame while active and enabled.
    virtual void Update() {}
    // Every frame after all Updates, routines and animations (cameras follow here).
    virtual void LateUpdate() {}
    // Each time it stops being active and enabled (and before OnDestroy).
    virtual void OnDisable() {}
    // Once, when destroyed, if Awake ran.
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class World;
    friend class GameObject;

    void RefreshActiveAndEnabled();

    // What the frame reads for every component sits together.
    GameObject* owner_ = nullptr;
    World* world_ = nullptr;
    bool activeAndEnabled_ = false;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableDelivered_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool pendingDestroy_ = false;
    int order_ = 0;
    std::uint64_t seq_ = 0;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace engine
