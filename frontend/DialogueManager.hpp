#pragma once

#include "platform/engine/Component.hpp"

// The tutorial conversations of a scene. While one runs, enemies and hired helpers hold their attacks.
class DialogueManager : public eng::Component {
  public:
    // False while a conversation runs.
    static inline bool canAttack = true;
};
