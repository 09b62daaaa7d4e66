#pragma once

#include "frontend/LanguagueSet.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Image.hpp"

#include <vector>

// Lights the name the picker has chosen; the picker's own rule makes it the largest.
class PickerHighlight : public eng::Component {
  public:
    eng::Ref<LanguagueSet> set;
    std::vector<eng::Ref<eng::Image>> faces;
    eng::Color chosen{0.62f, 0.46f, 0.16f, 1.0f};
    eng::Color other; // the others: the builder gives the card colour

    void Update() override;
};
