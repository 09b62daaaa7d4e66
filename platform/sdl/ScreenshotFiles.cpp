/*
 * Finds a free dated name for a picture but does not create the file, so the caller has to write
 * it before asking for another name within the same second.
 */
#include "platform/sdl/ScreenshotFiles.hpp"

#include <cstdio>
#include <system_error>

namespace eng {

std::filesystem::path ScreenshotFiles::Next(const std::filesystem::path& folder, const DateTime& localNow,
                                            std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The system's message is added only when there is one.
    if (ec || !fs::is_directory(folder, ec)) {
        if (error) *error = "cannot make the folder " + folder.string() + (ec ? ": " + ec.message() : "");
        return {};
    }
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "tapforge-%04d-%02d-%02d-%02d%02d%02d", localNow.Year(),
                  localNow.Month(), localNow.Day(), localNow.Hour(), localNow.Minute(), localNow.Second());
    // The second picture is "-2" and the last try "-999". A name that cannot be checked counts as
    // taken.
    for (int n = 1; n < 1000; ++n) {
        const fs::path path =
            folder / (std::string(stamp) + (n == 1 ? "" : "-" + std::to_string(n)) + ".png");
        if (!fs::exists(path, ec) && !ec) return path;
    }
    if (error) *error = "too many pictures of " + std::string(stamp) + " in " + folder.string();
    return {};
}

} // namespace eng
