/*
 * Draws a command list into an in-memory surface through SDL's software renderer, then reads the
 * picture back as pixels or writes it as a PNG. The constructor builds the surface, the SDL
 * renderer and the SdlRenderer in that order and stops at the first failure, which leaves
 * renderer_ null and ok() false. Render comes first; the read methods return whatever was drawn
 * last.
 */
#include "platform/sdl/SdlOffscreen.hpp"

#include <SDL_image.h>

namespace eng {

SdlOffscreen::SdlOffscreen(int width, int height, std::shared_ptr<SdlFontManager> fonts, std::string iconDir)
    : width_(width), height_(height) {
    // A side of 16384 is still accepted; 0 and 16385 are refused.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        error_ = "screenshot size out of range: " + std::to_string(width) + "x" + std::to_string(height);
        return;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        error_ = std::string("cannot create surface: ") + SDL_GetError();
        return;
    }
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) {
        error_ = std::string("cannot create software renderer: ") + SDL_GetError();
        return;
    }
    renderer_ = std::make_unique<SdlRenderer>(sdl_, std::move(fonts), std::move(iconDir));
    // Lets the SdlRenderer write straight into surface_ when SoftBlit supports it.
    renderer_->SetTargetSurface(surface_);
}

SdlOffscreen::~SdlOffscreen() {
    renderer_.reset(); // its textures belong to sdl_
    // The SDL renderer draws on surface_, so it must go before the surface does.
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SdlOffscreen::Render(const DrawList& list) {
    if (!renderer_) return;
    renderer_->Draw(list);
    SDL_RenderPresent(sdl_);
}

std::vector<std::uint32_t> SdlOffscreen::ReadPixels() const {
    std::vector<std::uint32_t> px;
    if (!sdl_) return px;
    px.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    // Four bytes per pixel and no padding between rows. A failed read gives an empty vector, which
    // SavePng takes as an error.
    if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), width_ * 4) != 0) px.clear();
    return px;
}

SDL_Color SdlOffscreen::PixelAt(int x, int y) const {
    if (!sdl_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    std::uint32_t v = 0;
    const SDL_Rect r{x, y, 1, 1};
    if (SDL_RenderReadPixels(sdl_, &r, SDL_PIXELFORMAT_ARGB8888, &v, 4) != 0) return {0, 0, 0, 0};
    // Splits 0xAARRGGBB: 0x80FF2010 gives r 255, g 32, b 16, a 128.
    return {static_cast<Uint8>(v >> 16), static_cast<Uint8>(v >> 8), static_cast<Uint8>(v),
            static_cast<Uint8>(v >> 24)};
}

bool SdlOffscreen::SavePng(const std::string& path) {
    if (!sdl_) return false;
    std::vector<std::uint32_t> px = ReadPixels();
    if (px.empty()) {
        error_ = std::string("cannot read pixels: ") + SDL_GetError();
        return false;
    }
    // SDL does not copy this buffer, so px must outlive shot.
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), width_, height_, 32, width_ * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    if (!shot) {
        error_ = std::string("cannot wrap pixels: ") + SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) error_ = "cannot write " + path + ": " + IMG_GetError();
    SDL_FreeSurface(shot);
    return ok;
}

} // namespace eng
