#pragma once
// The restore button: asks the store to deliver the packs bought earlier again. It hides itself where
// the platform's store has no restore on request.

#include "platform/engine/Component.hpp"

class RestorePurchases : public eng::Component {
  public:
    void Start() override;
    void ClickRestorePurchaseButton();
};
