#pragma once
// Drag and drop of an inventory item: onto another inventory place (the two places trade contents) or
// onto its equipment place (worn, when the type and the player's level allow it). A drop anywhere
// else, or one the rules refuse, puts the icon back and changes nothing. A drag that starts on an
// empty place scrolls the grid instead.

#include "items/DragIcon.hpp"
#include "items/ItemSlot.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/PointerHandlers.hpp"
#include "platform/ui/ScrollRect.hpp"

class DragItem : public eng::Component,
                 public eng::IBeginDragHandler,
                 public eng::IDragHandler,
                 public eng::IEndDragHandler {
  public:
    eng::Ref<ItemSlot> its;
    eng::Ref<eng::GameObject> image;   // the icon object, second child
    eng::Ref<eng::GameObject> handler; // carries the icon while it is dragged
    int level = 0;                     // the player's, read at start

    void Start() override;
    void OnBeginDrag(eng::PointerEventData& data) override;
    void OnDrag(eng::PointerEventData& data) override;
    void OnEndDrag(eng::PointerEventData& data) override;

  private:
    DragIcon icon_;
    eng::Ref<eng::ScrollRect> scroll_; // set while an empty place's drag scrolls the grid
};
