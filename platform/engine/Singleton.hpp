#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"

namespace eng {

// Single instances. A component that is "the one" of its kind keeps a public static pointer under
// the name the game uses (instance, Instance, inv, ...) and follows this pattern:
//
//   class InventorySaver : public eng::Component {
//   public:
//       static InventorySaver* inv;
//       void Awake() override {
//           if (!eng::ClaimSingleInstance(inv, this)) return; // a second one destroys its object
//           ...
//       }
//       void OnDestroy() override { eng::ReleaseSingleInstance(inv, this); }
//   };
//   InventorySaver* InventorySaver::inv = nullptr;
//
// The static is cleared when the instance is destroyed (also when a test's engine shuts down), so
// every test starts clean.

// Takes the slot for self. If another instance holds it, destroys self's object and returns false.
template <class T> bool ClaimSingleInstance(T*& slot, T* self) {
    if (slot && slot != self) {
        GameObject::Destroy(self->gameObject());
        return false;
    }
    slot = self;
    return true;
}

// Like ClaimSingleInstance but only the component is removed, not its whole object.
template <class T> bool ClaimSingleInstanceComponent(T*& slot, T* self) {
    if (slot && slot != self) {
        GameObject::Destroy(static_cast<Component*>(self));
        return false;
    }
    slot = self;
    return true;
}

// Clears the slot if self holds it (call from OnDestroy).
template <class T> void ReleaseSingleInstance(T*& slot, const T* self) noexcept {
    if (slot == self) slot = nullptr;
}

} // namespace eng
