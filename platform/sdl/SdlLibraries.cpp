/*
 * Counts live holders in file-wide variables: the first starts SDL_ttf and SDL_image, the last
 * shuts them down, and those in between take over the first one's result.
 */
#include "platform/sdl/SdlLibraries.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace eng {

namespace {
int holders = 0;
bool ttfUp = false;
} // namespace

SdlLibraries::SdlLibraries() {
    if (holders++ == 0) {
        ttfUp = TTF_Init() == 0;
        if (!ttfUp) error_ = std::string("TTF_Init failed: ") + TTF_GetError();
        IMG_Init(IMG_INIT_PNG);
    }
    ok_ = ttfUp;
}

SdlLibraries::~SdlLibraries() {
    if (--holders == 0) {
        IMG_Quit();
        if (ttfUp) TTF_Quit();
        ttfUp = false;
    }
}

} // namespace eng
