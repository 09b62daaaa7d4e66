#pragma once

#include "frontend/LanguagueSet.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/PointerHandlers.hpp"

// The picker's names stand still, all four in view; what the picker's rules move is its (empty) content,
// so a drag along the row moves the content against the finger and the choice goes with the finger.
// While the finger is down the list does not snap; let go, it settles on the nearest name.
class PickerDrag : public eng::Component,
                   public eng::IBeginDragHandler,
                   public eng::IDragHandler,
                   public eng::IEndDragHandler {
  public:
    eng::Ref<LanguagueSet> set;

    void OnBeginDrag(eng::PointerEventData&) override;
    void OnDrag(eng::PointerEventData& data) override;
    void OnEndDrag(eng::PointerEventData&) override;
};
