#pragma once
// How the rewards grant a timed buff: the seconds are added to what is left of it, and a checker on the
// battle screen (counting, or hidden because the buff had ended) takes them up at once.

#include "core/SaveKey.hpp"
#include "platform/engine/Event.hpp"

class BuffGrant {
  public:
    enum class Kind { Gold, Exp, Damage };

    static SaveKey KeyOf(Kind kind);
    // Adds `seconds` (above 0) to the buff; anything else is refused with a warning and changes nothing.
    static bool Grant(Kind kind, float seconds);
    // Raised with the buff's key after its stored seconds grew.
    static eng::Event<SaveKey>& Granted();
};
