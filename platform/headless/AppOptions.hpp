#pragma once

#include "platform/services/DateTime.hpp"

#include <optional>
#include <string>

namespace eng {

// What the command line asked for. Each run mode reads the fields it needs; new modes add their own
// fields here (with defaults that leave the other modes unchanged) and their options in app/.
struct AppOptions {
    bool headless = false;
    // --data-dir; unset means $TAPFORGE_DATA_DIR, then the XDG data folder.
    std::optional<std::string> dataDir;
    // --cloud-dir: the stand-in for the account's cloud; unset means $TAPFORGE_CLOUD_DIR, then the
    // folder beside the data folder.
    std::optional<std::string> cloudDir;
    // Headless: simulated seconds to run, in frames of frameSeconds.
    double seconds = 10.0;
    double frameSeconds = 1.0 / 60.0;
    // Headless: the local time the run starts at (the clock then moves with the frames); unset means
    // now. Two runs of one seed from one start save the same record, time stamps included.
    std::optional<DateTime> startTime;
    // The scene built at start.
    int startScene = 0;
};

} // namespace eng
