#pragma once

#include "platform/sdl/SdlLibraries.hpp"
#include "platform/sdl/SdlTextureLru.hpp"

#include <SDL.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace eng {

// Sprite name -> texture. Icons are the white SVG files assets/icons/NAME.svg ("NAME", "icons/NAME" and
// "NAME.svg" all name the same icon), rasterised at a size bucket just above the drawn size, so a 96-pixel
// icon is never scaled up from 64 and never costs a 512-pixel raster. A few names under "ui/" are drawn
// in code for panels and bars:
//   ui/white       a solid white square
//   ui/circle      an anti-aliased white disc
//   ui/rounded     a white square with rounded corners (radius a quarter of the side)
//   ui/gradient-v  opaque, white at the top fading to mid grey at the bottom (tint it for bars and panels)
// Textures are white; callers tint with SDL_SetTextureColorMod/AlphaMod. Names are checked to be plain
// file names, so data cannot point the loader outside the icon folder.
class SdlSpriteCache {
  public:
    static std::string DefaultIconDir();

    explicit SdlSpriteCache(SDL_Renderer* renderer, std::string iconDir = DefaultIconDir());
    ~SdlSpriteCache();
    SdlSpriteCache(const SdlSpriteCache&) = delete;
    SdlSpriteCache& operator=(const SdlSpriteCache&) = delete;

    // The texture to draw `name` at pixelW x pixelH, or nullptr for an unknown name (reported once).
    SDL_Texture* Get(std::string_view name, int pixelW, int pixelH);
    // `name` stretched to exactly pixelW x pixelH with tint multiplied into its pixels, to be copied with no
    // colour or alpha modulation and no scaling: the software renderer blends such a copy about four times
    // faster than a modulated one. Fully opaque results come with blending off. nullptr for unknown names.
    SDL_Texture* Baked(std::string_view name, int pixelW, int pixelH, SDL_Color tint);
    // The same picture as pixels (ARGB8888, straight alpha), for drawing straight into a software surface;
    // its blend mode is SDL_BLENDMODE_NONE when every pixel is opaque.
    SDL_Surface* BakedPixels(std::string_view name, int pixelW, int pixelH, SDL_Color tint);
    // A kTileSize square of colour rgb without an alpha channel; translucent fills are copies of it with
    // alpha modulation (again the renderer's fast path). a is ignored.
    SDL_Texture* SolidTile(SDL_Color rgb);
    static constexpr int kTileSize = 256;

    // Whether the name resolves to an icon file or a built-in sprite (does not rasterise).
    bool Exists(std::string_view name) const;

    // Smallest bucket >= px from 16, 24, 32, 48, 64, 96, ... 1024 (px above 1024 gives 1024).
    static int SizeBucket(int px);
    // "icons/coins.svg" -> "coins"; empty when the name is not a plain icon name.
    static std::string IconFileName(std::string_view name);

    std::size_t textureCount() const noexcept { return textures_.size(); }
    std::size_t bakedCount() const noexcept { return baked_.size(); }

  private:
    struct Raster {
        SDL_Texture* texture = nullptr;
        SDL_Surface* surface = nullptr; // ARGB8888, kept for baking
    };
    const Raster* Load(std::string_view name, int pixelW, int pixelH);
    SDL_Surface* Procedural(const std::string& name, int bucket);

    SdlLibraries libs_;
    SDL_Renderer* renderer_;
    std::string dir_;
    std::map<std::pair<std::string, int>, Raster> textures_;
    SDL_Surface* BakedSurface(std::string_view name, int pixelW, int pixelH, SDL_Color tint, bool& opaque);
    static std::string BakedKey(std::string_view name, int pixelW, int pixelH, SDL_Color tint);

    SdlTextureLru baked_{96u << 20};
    SdlTextureLru tiles_{8u << 20};
    std::map<std::string, std::string> svgText_;
    std::set<std::string> reported_;
};

} // namespace eng
