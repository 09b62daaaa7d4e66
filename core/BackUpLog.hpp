#pragma once
// The list of backup times, oldest first; stored like the save record.
#include "platform/serial/DotNetList.hpp"
#include "platform/services/DateTime.hpp"

class BackUpLog {
  public:
    // An empty log (a 0-length list).
    BackUpLog() = default;

    eng::DotNetList<eng::DateTime> dateTimes;

    // Same entries (ticks and kind), capacity and change counter.
    friend bool operator==(const BackUpLog& a, const BackUpLog& b);
};
