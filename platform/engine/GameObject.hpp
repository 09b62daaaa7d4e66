#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/Vector.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

class Engine;

// Local placement relative to the parent: position, scale, rotation about the view (z) axis in degrees.
struct Transform {
    Vec3 localPosition{};
    Vec3 localScale{1.0f, 1.0f, 1.0f};
    float rotationZ = 0.0f;
};

// A node of the scene: name, tag, active flag, parent/children, transform and owned components.
// Created with GameObject::Create in the current engine; destroyed (deferred to the end of the frame)
// with GameObject::Destroy.
class GameObject : public Object {
  public:
    std::string name;
    std::string tag;
    Transform transform;

    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Destruction happens at the end of the current frame: OnDisable, then OnDestroy, then Refs turn false.
    static void Destroy(GameObject* obj);
    // Destroys after `seconds` of game time.
    static void Destroy(GameObject* obj, float seconds);
    static void Destroy(Component* component);

    void SetActive(bool value);
    bool activeSelf() const noexcept { return activeSelf_; }
    bool activeInHierarchy() const noexcept { return activeInHierarchy_; }
    // Marked for destruction at the end of this frame.
    bool destroyPending() const noexcept { return destroyPending_; }

    // Keeps the local transform. nullptr makes it a root object.
    void SetParent(GameObject* newParent);
    GameObject* parent() const noexcept { return parent_; }
    std::size_t childCount() const noexcept { return children_.size(); }
    GameObject* GetChild(std::size_t index) const; // throws std::out_of_range
    const std::vector<GameObject*>& children() const noexcept { return children_; }
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    GameObject* root() noexcept;

    // World placement through the parents (2D rotation about z, then scale).
    Vec3 position() const;
    void SetPosition(Vec3 world);

    bool CompareTag(std::string_view t) const noexcept { return tag == t; }

    // Survives scene loads (applies to root objects and everything under them).
    void DontDestroyOnLoad() noexcept { dontDestroyOnLoad_ = true; }
    bool survivesSceneLoad() const noexcept { return dontDestroyOnLoad_; }

    // Adds a component constructed from args; Awake and OnEnable run now if the object is active
    // (at the end of the build when inside a BuildScope).
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must derive from eng::Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Adopt(std::move(owned));
        Wake(raw);
        return raw;
    }
    // Same, but configure(T&) runs before Awake, the way scene-configured fields are set.
    template <class T, class Configure> T* AddComponentWith(Configure&& configure) {
        static_assert(std::is_base_of_v<Component, T>,
                      "AddComponentWith<T>: T must derive from eng::Component");
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        Adopt(std::move(owned));
        std::forward<Configure>(configure)(*raw);
        Wake(raw);
        return raw;
    }

    template <class T> T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
        return out;
    }
    // Depth first, this object first; skips inactive objects unless includeInactive.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }

    std::size_t componentCount() const noexcept { return components_.size(); }
    Component* GetComponentAt(std::size_t index) const { return components_.at(index).get(); }

    Engine& engine() const noexcept { return *engine_; }

  private:
    friend class Engine;
    friend class Component;

    GameObject(Engine& engine, std::string objName);
    ~GameObject();
    friend struct std::default_delete<GameObject>;

    void Adopt(std::unique_ptr<Component> component);
    void Wake(Component* component);

    Engine* engine_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool dontDestroyOnLoad_ = false;
};

template <class T> T* Component::GetComponent() const {
    return go_->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return go_->GetComponentInChildren<T>(includeInactive);
}

} // namespace eng
