#pragma once
// The note shown instead of the cloud copy's offer when that copy cannot be read: it tells why, and
// where the copy was kept, each time it opens.
#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Text.hpp"

class CloudRefusedNote : public eng::Component {
  public:
    eng::Ref<eng::Text> detail;
    void OnEnable() override;
    // The note's button.
    void Close();
};
