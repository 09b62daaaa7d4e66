#pragma once
// The store's word on the last purchase or restore: whether the goods arrived, or that nothing was
// taken and nothing granted.

#include "platform/engine/Component.hpp"
#include "platform/engine/Event.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Text.hpp"
#include "services/IAPManager.hpp"

#include <string>

class StoreNotice : public eng::Component {
  public:
    eng::Ref<eng::GameObject> panel; // hidden until a report; a tap closes it
    eng::Ref<eng::Text> text;

    void Start() override;
    void Show(PurchaseOutcome outcome);

    // The caption key of each outcome.
    static const char* Caption(PurchaseOutcome outcome);

  private:
    eng::ScopedListener reports_;
};
