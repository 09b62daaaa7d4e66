#pragma once

#include "platform/sdl/SdlRenderer.hpp"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// A window-less drawing target: a surface with SDL's software renderer on it. The same DrawList and
// size always give the same pixels (no GPU, no timing state), which screenshot checks rely on.
class SdlOffscreen {
  public:
    // Check ok() afterwards; error() says what failed.
    SdlOffscreen(int width, int height, std::shared_ptr<SdlFontManager> fonts = nullptr,
                 std::string iconDir = SdlSpriteCache::DefaultIconDir());
    ~SdlOffscreen();
    SdlOffscreen(const SdlOffscreen&) = delete;
    SdlOffscreen& operator=(const SdlOffscreen&) = delete;

    bool ok() const noexcept { return renderer_ != nullptr; }
    const std::string& error() const noexcept { return error_; }
    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }

    void Render(const DrawList& list);
    // Pixels as 0xAARRGGBB, row by row.
    std::vector<std::uint32_t> ReadPixels() const;
    SDL_Color PixelAt(int x, int y) const;
    // Writes the current picture as PNG; false with error() set when it cannot.
    bool SavePng(const std::string& path);

    SdlRenderer& renderer() { return *renderer_; }

  private:
    SdlLibraries libs_;
    int width_;
    int height_;
    std::string error_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

} // namespace eng
