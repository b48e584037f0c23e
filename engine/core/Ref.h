#pragma once
// A weak handle to a GameObject or a Component: reads null once its object
// has been destroyed, so a routine or a timer that outlives it does nothing.
#include <memory>

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : ptr_(target) {  // NOLINT: converts like a pointer
        if (target != nullptr) life_ = target->LifeToken();
    }
    Ref(T& target) : Ref(&target) {}  // NOLINT

    [[nodiscard]] T* get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace engine
