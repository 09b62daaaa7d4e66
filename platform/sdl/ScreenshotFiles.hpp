#pragma once

#include "platform/services/DateTime.hpp"

#include <filesystem>
#include <string>

namespace eng {

// Names the window's screenshots: "tapforge-YYYY-MM-DD-HHMMSS.png" in their folder, by the local time,
// with "-2", "-3", ... when a picture of that second is there already, so none is overwritten.
class ScreenshotFiles {
  public:
    // The path for the next picture; makes the folder (and its parents) when needed. Empty, with *error
    // saying why, when the folder cannot be made or something that is not a folder holds its name.
    static std::filesystem::path Next(const std::filesystem::path& folder, const DateTime& localNow,
                                      std::string* error = nullptr);
};

} // namespace eng
