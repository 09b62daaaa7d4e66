#pragma once

#include <string>

namespace eng {

// Keeps SDL_ttf and SDL_image initialised while at least one holder lives (fonts, sprites, screenshots
// need them; the window and the audio device add their own SDL subsystems). Main thread only.
class SdlLibraries {
  public:
    SdlLibraries();
    ~SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;

    // False when SDL_ttf could not start; error() says why. Text then draws nothing.
    bool ok() const noexcept { return ok_; }
    const std::string& error() const noexcept { return error_; }

  private:
    bool ok_ = false;
    std::string error_;
};

} // namespace eng
