/*
 * Maintains the object tree and the active flag cached in each node. A change of the active flag
 * or of the parent follows one sequence: note the old state, change the tree, refresh the cached
 * flags below, then notify the World only if this object's effective state flipped. The World's
 * callbacks therefore run against a tree that is already consistent. Child lists hold plain
 * pointers in sibling order, while each object owns its components.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name, std::uint64_t id)
    : world_(world), name_(std::move(name)), transform_(*this), id_(id) {}

GameObject::~GameObject() = default;

void GameObject::RefreshActiveInHierarchy() {
    // Trusts the parent's cached flag instead of walking up, so a parent must be refreshed before
    // its children; the recursion below goes top down for this reason.
    const bool active = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
    if (active == activeInHierarchy_) return;  // nothing below can change either
    activeInHierarchy_ = active;
    for (auto& c : components_) c->RefreshActiveAndEnabled();
    for (GameObject* child : children_) child->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    const bool now = activeInHierarchy();
    // An object switched on under an inactive parent has both values false, so neither callback
    // runs.
    if (was && !now) world_.OnDeactivated(*this);
    if (!was && now) world_.OnActivated(*this);
}

GameObject& GameObject::root() {
    GameObject* o = this;
    while (o->parent_ != nullptr) o = o->parent_;
    return *o;
}

int GameObject::sceneHandle() const {
    const GameObject* o = this;
    while (o->parent_ != nullptr) o = o->parent_;
    return o->scene_;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf also answers true for the object itself, so this refuses self-parenting too.
    if (newParent != nullptr && newParent->IsChildOf(*this)) return;  // no cycles
    const bool was = activeInHierarchy();
    // World values and the scene are read while the old parent is still linked; after the relink
    // they would be worked out from the new one.
    const Vec3 worldPos = transform_.position();
    const float worldRot = transform_.rotationZ();
    const Vec3 worldScale = transform_.lossyScale();
    const int scene = sceneHandle();
    if (parent_ != nullptr) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    } else {
        // A child's own scene_ may be stale, so a new root takes the handle read from its former
        // root.
        scene_ = scene;
    }
    RefreshActiveInHierarchy();
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotationZ(worldRot);
        if (parent_ != nullptr) {
            const Vec3 ps = parent_->transform_.lossyScale();
            // A world scale of 6 under a parent scale of 2 gives a local 3; a zero parent scale
            // keeps the world value rather than dividing by zero.
            auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
            transform_.localScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                                     safeDiv(worldScale.z, ps.z)};
        } else {
            transform_.localScale = worldScale;
        }
    }
    const bool now = activeInHierarchy();
    if (was && !now) world_.OnDeactivated(*this);
    if (!was && now) world_.OnActivated(*this);
}

const std::vector<GameObject*>& GameObject::parentChildren() const {
    // Static, so the returned reference stays valid for an object without a parent.
    static const std::vector<GameObject*> kNone;
    return parent_ != nullptr ? parent_->children_ : kNone;
}

int GameObject::GetSiblingIndex() const {
    if (parent_ == nullptr) return 0;
    const auto& v = parent_->children_;
    return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
}

void GameObject::SetSiblingIndex(int index) {
    if (parent_ == nullptr) return;
    auto& v = parent_->children_;
    // The index counts positions after removal: moving A to 2 in [A, B, C] leaves [B, C], then
    // inserts at the end for [B, C, A].
    std::erase(v, this);
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        // The first child with a matching name wins and there is no backtracking: if two siblings
        // are called "A", "A/B" looks only inside the first.
        for (GameObject* child : current->children_) {
            if (child->name_ == part) {
                next = child;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    // An empty path never leaves this object and yields null.
    return current == this ? nullptr : const_cast<GameObject*>(current);
}

GameObject* GameObject::FindInDepth(std::string_view name) const {
    for (GameObject* child : children_) {
        if (child->name_ == name) return child;
        if (GameObject* found = child->FindInDepth(name)) return found;
    }
    return nullptr;
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (const GameObject* o = parent_; o != nullptr; o = o->parent_) path = o->name_ + "/" + path;
    return path;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    c.world_ = &world_;
    // Needs owner_ set first, since the flag depends on the owner's active state. The component is
    // then stored before the World hears of it, so it can already be found on its object.
    c.RefreshActiveAndEnabled();
    components_.push_back(std::move(component));
    world_.OnComponentAttached(c);
}

}  // namespace engine
