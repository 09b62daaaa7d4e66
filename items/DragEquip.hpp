#pragma once
// Drag and drop of a worn item: onto an empty inventory place (taken off), or onto a place holding a
// wearable item of the same type the player may wear (the two are exchanged). Any other drop puts the
// icon back and changes nothing.

#include "items/DragIcon.hpp"
#include "items/EquipSlot.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/PointerHandlers.hpp"

class DragEquip : public eng::Component,
                  public eng::IBeginDragHandler,
                  public eng::IDragHandler,
                  public eng::IEndDragHandler {
  public:
    eng::Ref<EquipSlot> eqp;
    eng::Ref<eng::GameObject> image;   // the icon object, second child
    eng::Ref<eng::GameObject> handler; // carries the icon while it is dragged
    int level = 0;                     // the player's, read at start

    void Start() override;
    void OnBeginDrag(eng::PointerEventData& data) override;
    void OnDrag(eng::PointerEventData& data) override;
    void OnEndDrag(eng::PointerEventData& data) override;

  private:
    DragIcon icon_;
};
