#pragma once
// Hides its object once the integer flag under `keyName` is set (not 0): a hint, a lock overlay or an
// offer that is over for good.

#include "platform/engine/Component.hpp"

#include <string>

class UnlockByKay : public eng::Component {
  public:
    std::string keyName;

    void Start() override;
    // For a flag that is set and cleared while the object lives: shows the object while the flag is 0
    // and hides it once set.
    void Recheck();
};
