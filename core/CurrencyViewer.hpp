#pragma once
// Read-only summary of the current record: gold, diamonds, level, spell points and keys.

#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Text.hpp"

class CurrencyViewer : public eng::Component {
  public:
    // Each text is optional; the ones present are filled.
    eng::Ref<eng::Text> gold, diamonds, level, magic, keys;

    void Start() override { UpdateCurrency(); }
    void UpdateCurrency();
};
