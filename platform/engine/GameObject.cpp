/*
 * Keeps the links of the scene tree and converts between local and world placement. A child's
 * parent_ and its parent's children_ are changed together, and the engine is told afterwards so
 * that its own view can follow. Create goes through Engine::Require, while destruction goes to the
 * engine the object belongs to. Components are attached in two steps, Adopt and then Wake.
 */
#include "platform/engine/GameObject.hpp"

#include "platform/engine/Engine.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace eng {

GameObject::GameObject(Engine& engine, std::string objName) : name(std::move(objName)), engine_(&engine) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return Engine::Require().CreateObject(std::move(name), parent);
}

void GameObject::Destroy(GameObject* obj) {
    if (obj) obj->engine_->Destroy(obj);
}

void GameObject::Destroy(GameObject* obj, float seconds) {
    if (obj) obj->engine_->Destroy(obj, seconds);
}

void GameObject::Destroy(Component* component) {
    if (component && component->gameObject()) component->engine().Destroy(component);
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    engine_->PropagateActive(this);
}

void GameObject::SetParent(GameObject* newParent) {
    if (newParent == parent_) return;
    // The whole chain is checked before any link changes, so a throw leaves the tree as it was. A
    // cycle would make root() and position() loop forever.
    for (GameObject* g = newParent; g; g = g->parent_)
        if (g == this)
            throw std::invalid_argument("GameObject::SetParent: '" + name + "' cannot go under itself");
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    engine_->OnParentChanged(this);
}

GameObject* GameObject::GetChild(std::size_t index) const {
    if (index >= children_.size())
        throw std::out_of_range("GameObject::GetChild: '" + name + "' has " +
                                std::to_string(children_.size()) + " children, asked for index " +
                                std::to_string(index));
    return children_[index];
}

std::size_t GameObject::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<std::size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void GameObject::SetSiblingIndex(std::size_t index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    std::erase(s, this);
    // The index is clamped after the erase, so it counts the other siblings: in A, B, C, moving A
    // to 1 gives B, A, C.
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(std::min(index, s.size())), this);
    engine_->TouchHierarchy();
}

void GameObject::SetAsLastSibling() {
    SetSiblingIndex(static_cast<std::size_t>(-1));
}

GameObject* GameObject::root() noexcept {
    GameObject* g = this;
    while (g->parent_)
        g = g->parent_;
    return g;
}

namespace {
Vec3 Rotate(Vec3 p, float degrees) {
    if (degrees == 0.0f) return p;
    const double r = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    return {static_cast<float>(p.x * c - p.y * s), static_cast<float>(p.x * s + p.y * c), p.z};
}
Vec3 Mul(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
} // namespace

Vec3 GameObject::position() const {
    Vec3 p = transform.localPosition;
    // Each step takes the point from g's space into that of g's parent: scale, rotate, then shift.
    // Local (1, 0) under a parent at (5, 0) with scale 2 and rotation 90 becomes (2, 0), (0, 2),
    // then (5, 2).
    for (const GameObject* g = parent_; g; g = g->parent_)
        p = Rotate(Mul(p, g->transform.localScale), g->transform.rotationZ) + g->transform.localPosition;
    return p;
}

void GameObject::SetPosition(Vec3 world) {
    if (!parent_) {
        transform.localPosition = world;
        return;
    }
    // Exact for uniform scales, which is all the game uses.
    Vec3 scale{1.0f, 1.0f, 1.0f};
    float rotation = 0.0f;
    for (const GameObject* g = parent_; g; g = g->parent_) {
        scale = Mul(scale, g->transform.localScale);
        rotation += g->transform.rotationZ;
    }
    // Undoes position() in reverse order: shift, rotation, then scale. World (5, 2) in the same
    // example gives (0, 2), (2, 0), then (1, 0).
    Vec3 d = Rotate(world - parent_->position(), -rotation);
    // An axis scaled to zero has no inverse, so its local coordinate becomes 0 instead of infinity
    // or NaN.
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    transform.localPosition = {div(d.x, scale.x), div(d.y, scale.y), div(d.z, scale.z)};
}

void GameObject::Adopt(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner and kinds are set before Register, so the engine receives a component that already
    // knows its object.
    raw->go_ = this;
    raw->RefreshKinds();
    components_.push_back(std::move(component));
    engine_->Register(raw);
}

// Kept apart from Adopt so that AddComponentWith can run its configure step in between.
void GameObject::Wake(Component* component) {
    engine_->Reconcile(component);
}

} // namespace eng
