#pragma once

#include <cstdlib>

// Pins SDL to its device-less drivers so tests behave the same with or without a display or sound card.
inline void UseDummySdlDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
}
