#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Text.hpp"

// Shows the save store's load problem, once the store has loaded.
class LoadProblemNote : public eng::Component {
  public:
    eng::Ref<eng::GameObject> note;
    eng::Ref<eng::Text> text;
    void Start() override;
};
