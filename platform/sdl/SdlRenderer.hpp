#pragma once

#include "platform/sdl/Letterbox.hpp"
#include "platform/sdl/SdlFontManager.hpp"
#include "platform/sdl/SdlSpriteCache.hpp"
#include "platform/sdl/SdlTextRenderer.hpp"
#include "platform/ui/DrawList.hpp"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

// Draws a DrawList (canvas coordinates) onto an SDL_Renderer: the canvas is letterboxed into the
// renderer's output in real pixels (so it stays sharp on high-DPI screens), text is rasterised at the
// pixel size it is shown at, icons at a size bucket above it. Colours in the list are final.
class SdlRenderer {
  public:
    // fonts may be shared between renderers; nullptr opens the default Noto fonts.
    explicit SdlRenderer(SDL_Renderer* renderer, std::shared_ptr<SdlFontManager> fonts = nullptr,
                         std::string iconDir = SdlSpriteCache::DefaultIconDir());
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears bars and canvas, draws every command, leaves the clip off. Does not present.
    void Draw(const DrawList& list);

    // The pieces of Draw, for callers that add their own drawing.
    void BeginFrame();
    void Execute(const DrawCommand& cmd);
    void EndFrame();

    void SetBackground(SDL_Color canvas, SDL_Color bars) {
        canvasColour_ = canvas;
        barColour_ = bars;
    }
    // Window size in points, when it differs from the output in pixels (high DPI); 0 = same.
    void SetWindowSize(int w, int h) {
        windowW_ = w;
        windowH_ = h;
    }
    // The surface the (software) renderer draws into: fills and pictures are then blended into it
    // directly, several times faster than SDL's own blending. nullptr (or a surface of another pixel
    // format) leaves all drawing to SDL.
    void SetTargetSurface(SDL_Surface* surface);
    const Letterbox& letterbox() const noexcept { return box_; }
    // Letterbox for the renderer's current output size (cheap; no drawing).
    Letterbox CurrentLetterbox() const;

    SDL_Renderer* sdl() const noexcept { return renderer_; }
    SdlTextRenderer& text() noexcept { return text_; }
    SdlSpriteCache& sprites() noexcept { return sprites_; }

  private:
    void FillRect(const SDL_Rect& r, SDL_Color c, int radius);
    void FillSolid(const SDL_Rect& r, SDL_Color c);
    void DrawImage(const DrawCommand& cmd, SDL_Color tint);
    void DrawParticle(const DrawCommand& cmd, SDL_Color tint);
    void DrawRadial(SDL_Texture* tex, const SDL_Rect& dst, SDL_Color tint, float amount, FillOrigin origin,
                    bool clockwise);
    void ApplyClip();
    // Before touching target pixels: SDL's queued drawing lands first.
    void SyncDirect();
    // Copies srcRect of a picture to dst's corner, blended, through SDL or straight into the target.
    void CopyBaked(std::string_view sprite, int w, int h, SDL_Color tint, const SDL_Rect& srcRect,
                   const SDL_Rect& dst);

    SDL_Renderer* renderer_;
    std::shared_ptr<SdlFontManager> fonts_;
    SdlTextRenderer text_;
    SdlSpriteCache sprites_;
    Letterbox box_;
    SDL_Color canvasColour_{24, 26, 38, 255};
    SDL_Color barColour_{8, 8, 12, 255};
    int windowW_ = 0;
    int windowH_ = 0;
    std::vector<SDL_Rect> clips_;
    SDL_Surface* direct_ = nullptr;
    std::vector<SDL_Vertex> verts_;

    // A particle's sprite at one pixel size, white: its pixels for the software target, its texture for
    // SDL. Found by a hash of the name and size, so thousands of particles a frame build no key string.
    struct ParticleSprite {
        std::string sprite;
        int w = 0, h = 0;
        SDL_Surface* pixels = nullptr;  // owned
        SDL_Texture* texture = nullptr; // the sprite cache's
    };
    ParticleSprite* ParticleSpriteFor(const std::string& sprite, int w, int h);
    std::unordered_map<std::uint64_t, ParticleSprite> particleSprites_;
};

SDL_Color ToSdlColor(const Color& c);

} // namespace eng
