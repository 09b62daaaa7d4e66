#include "platform/engine/Object.hpp"

namespace eng {

Object::~Object() {
    if (life_) {
        life_->alive = false;
        if (--life_->refs == 0) delete life_;
    }
}

// The token is made on first use: most objects are never referenced weakly.
detail::LifeToken* Object::AcquireToken() const {
    if (!life_) {
        life_ = new detail::LifeToken{};
        life_->alive = !dead_;
    }
    ++life_->refs;
    return life_;
}

void Object::MarkDead() noexcept {
    dead_ = true;
    if (life_) life_->alive = false;
}

} // namespace eng
