#pragma once

#include "platform/sdl/RichText.hpp"
#include "platform/sdl/SdlFontManager.hpp"
#include "platform/sdl/SdlTextureLru.hpp"
#include "platform/ui/UiGeometry.hpp"

#include <SDL.h>

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

enum class HAlign { Left, Center, Right };
HAlign HorizontalOf(TextAnchor align);
int VerticalRowOf(TextAnchor align); // 0 upper, 1 middle, 2 lower

// Lines of a text after hard breaks and word wrapping, in pixels of the given size.
struct TextLayout {
    struct Line {
        std::size_t begin = 0; // byte range in the (markup-free) text
        std::size_t end = 0;
        int width = 0;
    };
    std::vector<Line> lines;
    int width = 0;  // widest line
    int height = 0; // lines * lineHeight
    int lineHeight = 0;
    int ascent = 0; // baseline below the top of a line
};

// Everything that decides how a text looks, apart from where it goes.
struct TextStyle {
    int pixelSize = 16;
    bool bold = false;
    int wrapWidth = 0; // <= 0: no wrapping, only '\n' breaks lines
    HAlign lines = HAlign::Left;
    bool markup = false; // read <b>, <color=...> tags
};

// Measures, wraps and draws mixed-script UTF-8 text with SdlFontManager's fonts. Each script run is
// shaped with its own font and the runs are placed side by side on a shared baseline. Rendered blocks are
// kept as white surfaces (the colour is not part of the key unless the markup sets colours of its own) in
// an LRU cache keyed by text and style. What is drawn is a texture made from the block with its colour and
// outline already in its pixels, kept by colour: an unchanged text costs one plain copy, which the
// software renderer does several times faster than a tinted one.
class SdlTextRenderer {
  public:
    struct Block {
        SDL_Surface* surface = nullptr; // ARGB8888, owned by the cache
        int w = 0;
        int h = 0;
        bool ownColours = false; // markup coloured parts: draw with alpha only, no tint
        std::uint64_t id = 0;    // unique per rendered block
    };

    SdlTextRenderer(SDL_Renderer* renderer, SdlFontManager& fonts, std::size_t cacheCapacity = 512);
    ~SdlTextRenderer();
    SdlTextRenderer(const SdlTextRenderer&) = delete;
    SdlTextRenderer& operator=(const SdlTextRenderer&) = delete;

    // Width in pixels of one line (no breaks), drawn run by run.
    int MeasureLine(std::string_view line, int pixelSize, bool bold);
    // A word wider than wrapWidth keeps a line of its own and overflows.
    TextLayout Layout(const StyledText& text, int pixelSize, int wrapWidth);
    TextLayout Layout(std::string_view text, int pixelSize, bool bold, int wrapWidth);

    // The rendered block, from the cache when possible; surface is nullptr for empty or unrenderable text.
    // `colour` only matters when the markup colours parts of the text (the rest is drawn in it).
    Block Render(std::string_view text, const TextStyle& style, SDL_Color colour = {255, 255, 255, 255});
    // Draws text aligned inside box (pixels). With wrap, lines break at box.w. Text larger than the box
    // overflows around the alignment point. outlinePx > 0 draws an outline of that width first.
    void Draw(std::string_view text, const SDL_Rect& box, int pixelSize, bool bold, bool wrap,
              TextAnchor align, SDL_Color colour, bool markup = false, int outlinePx = 0,
              SDL_Color outline = {0, 0, 0, 255});

    std::size_t cacheSize() const noexcept { return lru_.size(); }
    std::size_t stampCount() const noexcept { return stamps_.size(); }
    std::uint64_t cacheMisses() const noexcept { return misses_; }
    void ClearCache();

  private:
    struct Segment {
        FontScript script;
        bool bold;
        int colour;
        std::size_t begin, end;
    };
    struct Entry {
        std::string key;
        Block block;
    };

    std::vector<Segment> Segments(const StyledText& text, std::size_t begin, std::size_t end) const;
    int MeasureRange(const StyledText& text, std::size_t begin, std::size_t end, int pixelSize);
    SDL_Texture* Stamp(const Block& b, SDL_Color colour, int outlinePx, SDL_Color outline);
    SDL_Surface* RenderSurface(const StyledText& text, const TextLayout& layout, int pixelSize, HAlign lines,
                               SDL_Color colour);

    SDL_Renderer* renderer_;
    SdlFontManager& fonts_;
    std::size_t capacity_;
    std::list<Entry> lru_; // front = most recently used
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    std::uint64_t misses_ = 0;
    std::uint64_t nextId_ = 1;
    SdlTextureLru stamps_{48u << 20};
};

} // namespace eng
