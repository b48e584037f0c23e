#pragma once
// A named object in the scene tree: tag, layer, active flag, transform,
// parent and children in sibling order, and its components. Objects are owned
// by their World; create them with World::CreateObject or World::Instantiate.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

class GameObject {
public:
    GameObject(World& world, std::string name, std::uint64_t id);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    [[nodiscard]] World& world() const { return world_; }
    [[nodiscard]] std::uint64_t id() const { return id_; }
    [[nodiscard]] const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    [[nodiscard]] bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    [[nodiscard]] int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    // Kept up to date by SetActive and SetParent: the frame asks it of every
    // component twice, so it must not walk the parents each time.
    [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
    // Deactivating calls OnDisable on the enabled components below and stops
    // their routines; activating wakes them (Awake once, OnEnable, then Start).
    void SetActive(bool active);

    [[nodiscard]] Transform& transform() { return transform_; }
    [[nodiscard]] const Transform& transform() const { return transform_; }

    // Hierarchy.
    [[nodiscard]] GameObject* parent() const { return parent_; }
    [[nodiscard]] const std::vector<GameObject*>& children() const { return children_; }
    [[nodiscard]] std::size_t childCount() const { return children_.size(); }
    [[nodiscard]] GameObject* GetChild(std::size_t index) const {
        return index < children_.size() ? children_[index] : nullptr;
    }
    // null parent: becomes a root object of the scene it is in.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    [[nodiscard]] GameObject& root();
    [[nodiscard]] bool IsChildOf(const GameObject& ancestor) const;
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(parentChildren().size()) - 1); }
    // A direct child by name, or a path of names separated by '/'.
    [[nodiscard]] GameObject* Find(std::string_view path) const;
    // The first descendant of that name, depth first in sibling order.
    [[nodiscard]] GameObject* FindInDepth(std::string_view name) const;
    // "Root/Child/Grandchild".
    [[nodiscard]] std::string Path() const;

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    template <class T>
    [[nodiscard]] T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const {
        for (const GameObject* o = this; o != nullptr; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    [[nodiscard]] bool IsPendingDestroy() const { return pendingDestroy_; }
    [[nodiscard]] std::weak_ptr<const void> LifeToken() const { return life_; }
    [[nodiscard]] int sceneHandle() const;

private:
    friend class World;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (GameObject* child : children_) child->CollectInChildren(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component);
    [[nodiscard]] const std::vector<GameObject*>& parentChildren() const;
    // Recomputes the cached flag here and below, after a change of the
    // active flag or of the parent.
    void RefreshActiveInHierarchy();

    World& world_;
    bool activeInHierarchy_ = true;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint64_t id_;
    int scene_ = 0;  // meaningful on root objects
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}

}  // namespace engine
