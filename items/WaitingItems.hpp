#pragma once
// Shows how many items wait in the overflow queue for a free place ("+3 waiting"), hidden while none
// do. The text is one template per language with {0} for the count.

#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Text.hpp"

#include <array>
#include <string>

class WaitingItems : public eng::Component {
  public:
    std::array<std::string, 4> texts{"+{0}", "+{0}", "+{0}", "+{0}"};
    eng::Ref<eng::Text> text;

    void LateUpdate() override;

  private:
    int shown_ = -1;
};
