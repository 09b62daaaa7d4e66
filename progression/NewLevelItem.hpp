#pragma once
// One item view of the level-up panel: the picture of an item the level gives.
#include "core/InventoryItem.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

class NewLevelItem : public eng::Component {
  public:
    const InventoryItem* item = nullptr; // set just before OnChange, dropped after it
    eng::Ref<eng::Text> countText;
    eng::Ref<eng::Image> itemIcon;

    // No item: the view hides. Otherwise its icon shows the item's picture and tint.
    void OnChange();
};
