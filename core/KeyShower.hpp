#pragma once
// The key counter (scene object tagged "Keys"): the shop, chests and daily rewards refresh it after
// they change the number of keys.

#include "core/InventoryItem.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Text.hpp"

class KeyShower : public eng::Component {
  public:
    static constexpr int kKeyItem = ItemIds::Key;

    void Start() override;
    // Shows the number of keys held.
    void KeyShow();

  private:
    eng::Ref<eng::Text> text_;
};
