/*
 * Ties an animation event to the removal of the whole game object, not just this component;
 * without an animator it does nothing.
 */
#include "frontend/DesOnEnd.hpp"

#include "platform/engine/Ref.hpp"
#include "platform/media/Animator.hpp"

void DesOnEnd::Awake() {
    eng::Animator* animator = GetComponent<eng::Animator>();
    if (!animator) return;
    eng::Ref<DesOnEnd> self(this);
    handler_ = animator->AddEventHandler("Destroy", [self] {
        if (self) self->Destroy();
    });
}

void DesOnEnd::Destroy() {
    eng::GameObject::Destroy(gameObject());
}
