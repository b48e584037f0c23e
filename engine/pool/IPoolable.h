#pragma once
// Implemented by components that want to know when their object is handed out
// by a pool and when it goes back. Mix it into a Component:
//   class KiBlast : public engine::Component, public engine::IPoolable { ... };
namespace engine {

class IPoolable {
public:
    virtual ~IPoolable() = default;
    // After the object was placed and activated (its Awake and OnEnable have run).
    // A good place to reset per-use state or to ask for a timed return.
    virtual void OnSpawned() {}
    // Before the object is deactivated and put back under the pool root; it is
    // still where it was, so it may show an impact effect there.
    virtual void OnDespawned() {}
};

}  // namespace engine
