/*
 * Lays out, rasterises and draws text through SDL_ttf. Draw asks Render for a block, a surface
 * holding the laid-out text, then asks Stamp for a texture of that block in its final colour and
 * outline, and copies it once. Blocks live in lru_ with index_ pointing into it, stamps in
 * stamps_, and the block id ties the two together. Measuring and rendering both walk the pieces
 * that Segments yields, which keeps line widths and glyph positions in agreement.
 */
#include "platform/sdl/SdlTextRenderer.hpp"

#include "platform/sdl/SdlPixels.hpp"

#include <SDL_ttf.h>

#include <algorithm>

namespace eng {

// Anchors count row by row, three to a row, so the remainder is the column and the quotient in
// VerticalRowOf is the row: 5 gives Right in row 1, the middle.
HAlign HorizontalOf(TextAnchor align) {
    switch (static_cast<int>(align) % 3) {
    case 0:
        return HAlign::Left;
    case 1:
        return HAlign::Center;
    default:
        return HAlign::Right;
    }
}

int VerticalRowOf(TextAnchor align) {
    return static_cast<int>(align) / 3;
}

// A capacity of at least 1 is required by Render, whose eviction loop would otherwise call back()
// on an empty list.
SdlTextRenderer::SdlTextRenderer(SDL_Renderer* renderer, SdlFontManager& fonts, std::size_t cacheCapacity)
    : renderer_(renderer), fonts_(fonts), capacity_(std::max<std::size_t>(cacheCapacity, 1)) {}

SdlTextRenderer::~SdlTextRenderer() {
    ClearCache();
}

// index_ holds iterators into lru_, so both are emptied together. Blocks handed out earlier keep a
// dangling surface pointer after this call. Ids are not reset, so a new block cannot match an old
// one's stamp.
void SdlTextRenderer::ClearCache() {
    stamps_.Clear();
    for (auto& e : lru_)
        if (e.block.surface) SDL_FreeSurface(e.block.surface);
    lru_.clear();
    index_.clear();
}

// Cuts the range by script first, then wherever the style changes, so each piece needs one font
// and one colour. Runs are relative to the substring and begin is added back: with begin 10, a run
// 0..4 becomes 10..14 in text.plain.
std::vector<SdlTextRenderer::Segment> SdlTextRenderer::Segments(const StyledText& text, std::size_t begin,
                                                                std::size_t end) const {
    std::vector<Segment> out;
    const std::string_view plain(text.plain);
    for (const TextRun& run : SplitTextRuns(plain.substr(begin, end - begin))) {
        std::size_t s = begin + run.begin;
        const std::size_t e = begin + run.end;
        while (s < e) {
            // Starting one past s makes every piece at least one byte long, so the loop always
            // advances.
            std::size_t k = s + 1;
            while (k < e && text.style[k] == text.style[s])
                ++k;
            out.push_back({run.script, text.bold(s), text.colourIndex(s), s, k});
            s = k;
        }
    }
    return out;
}

// Adds up the widths of the pieces. A piece without a font, or one that cannot be measured, counts
// as 0, and RenderSurface skips it in the same way.
int SdlTextRenderer::MeasureRange(const StyledText& text, std::size_t begin, std::size_t end, int pixelSize) {
    int total = 0;
    for (const Segment& seg : Segments(text, begin, end)) {
        TTF_Font* font = fonts_.Get(seg.script, seg.bold, pixelSize);
        if (!font) continue;
        // SDL_ttf needs a NUL-terminated string, so the piece is copied out of the text.
        const std::string piece = text.plain.substr(seg.begin, seg.end - seg.begin);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, piece.c_str(), &w, &h) == 0) total += w;
    }
    return total;
}

int SdlTextRenderer::MeasureLine(std::string_view line, int pixelSize, bool bold) {
    const StyledText t = ParseRichText(line, false, bold);
    return MeasureRange(t, 0, t.plain.size(), pixelSize);
}

TextLayout SdlTextRenderer::Layout(std::string_view text, int pixelSize, bool bold, int wrapWidth) {
    return Layout(ParseRichText(text, false, bold), pixelSize, wrapWidth);
}

// Lines are stored as byte ranges into text.plain, so the layout is only meaningful together with
// the same text. All lines share one height and ascent, taken from the tallest fonts used anywhere
// in the text.
TextLayout SdlTextRenderer::Layout(const StyledText& text, int pixelSize, int wrapWidth) {
    TextLayout out;
    bool fonts[2][2] = {{true, false}, {false, false}}; // [script][bold] used; Latin regular sets the floor
    for (const Segment& seg : Segments(text, 0, text.plain.size()))
        fonts[static_cast<int>(seg.script)][seg.bold ? 1 : 0] = true;
    for (int s = 0; s < 2; ++s)
        for (int b = 0; b < 2; ++b) {
            if (!fonts[s][b]) continue;
            if (TTF_Font* font = fonts_.Get(static_cast<FontScript>(s), b == 1, pixelSize)) {
                out.lineHeight = std::max(out.lineHeight, TTF_FontLineSkip(font));
                out.ascent = std::max(out.ascent, TTF_FontAscent(font));
            }
        }

    const std::string_view plain(text.plain);
    // A trailing '\r' is dropped, so texts with CRLF line ends neither measure nor draw it.
    const auto pushLine = [&](std::size_t b, std::size_t e) {
        if (e > b && plain[e - 1] == '\r') --e;
        const int w = MeasureRange(text, b, e, pixelSize);
        out.width = std::max(out.width, w);
        out.lines.push_back({b, e, w});
    };

    std::size_t start = 0;
    // The <= lets the loop run once more at the very end: "a\n" gives two lines, the second empty,
    // and an empty text gives one empty line.
    while (start <= plain.size()) {
        std::size_t nl = plain.find('\n', start);
        if (nl == std::string_view::npos) nl = plain.size();
        if (wrapWidth <= 0) {
            pushLine(start, nl);
        } else {
            // Greedy fill. Words are split at single spaces; a line that breaks drops that one space.
            std::size_t lineBegin = start;
            std::size_t lineEnd = plain.find(' ', start);
            if (lineEnd == std::string_view::npos || lineEnd > nl) lineEnd = nl;
            // lineEnd is the end of what is already accepted and next the following candidate.
            // With room for five equal characters, "aa bb cc" accepts 0..5, fails at 0..8, pushes
            // 0..5 and goes on with 6..8. The first word of a line is not checked, so an overlong
            // word stays whole and out.width may exceed wrapWidth.
            while (lineEnd < nl) {
                std::size_t next = plain.find(' ', lineEnd + 1);
                if (next == std::string_view::npos || next > nl) next = nl;
                // The whole line is measured again rather than adding word widths, since the text
                // between the words counts too.
                if (MeasureRange(text, lineBegin, next, pixelSize) <= wrapWidth) {
                    lineEnd = next;
                } else {
                    pushLine(lineBegin, lineEnd);
                    lineBegin = lineEnd + 1;
                    lineEnd = next;
                }
            }
            pushLine(lineBegin, lineEnd);
        }
        start = nl + 1;
    }
    out.height = static_cast<int>(out.lines.size()) * out.lineHeight;
    return out;
}

// The caller owns the surface. A layout without width or height, such as that of an empty text,
// gives nullptr.
SDL_Surface* SdlTextRenderer::RenderSurface(const StyledText& text, const TextLayout& layout, int pixelSize,
                                            HAlign lines, SDL_Color colour) {
    if (layout.width <= 0 || layout.height <= 0) return nullptr;
    SDL_Surface* block =
        SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return nullptr;
    SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
    // Without markup colours the text is drawn white, so one block serves every colour. With them
    // the default colour has to be in the pixels. Alpha is 255 either way because Stamp applies
    // the real one.
    const SDL_Color base =
        text.hasColours() ? SDL_Color{colour.r, colour.g, colour.b, 255} : SDL_Color{255, 255, 255, 255};
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLayout::Line& line = layout.lines[i];
        int x = 0;
        if (lines == HAlign::Center) x = (layout.width - line.width) / 2;
        if (lines == HAlign::Right) x = layout.width - line.width;
        const int top = static_cast<int>(i) * layout.lineHeight;
        for (const Segment& seg : Segments(text, line.begin, line.end)) {
            TTF_Font* font = fonts_.Get(seg.script, seg.bold, pixelSize);
            if (!font) continue;
            const std::string piece = text.plain.substr(seg.begin, seg.end - seg.begin);
            int w = 0, h = 0;
            if (TTF_SizeUTF8(font, piece.c_str(), &w, &h) != 0) continue;
            SDL_Color fg = base;
            // 0 means the default colour; n refers to colours[n - 1].
            if (seg.colour > 0) {
                const StyledText::Rgba& c = text.colours[static_cast<std::size_t>(seg.colour - 1)];
                fg = {c.r, c.g, c.b, c.a};
            }
            if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, piece.c_str(), fg)) {
                // Copy, not blend: the block starts transparent and runs do not overlap.
                SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
                // Fonts of different ascent share a baseline: with a layout ascent of 20 and a
                // font ascent of 16, the piece is placed 4 pixels lower.
                SDL_Rect dst{x, top + layout.ascent - TTF_FontAscent(font), glyphs->w, glyphs->h};
                SDL_BlitSurface(glyphs, nullptr, block, &dst);
                SDL_FreeSurface(glyphs);
            }
            // Advances by the measured width, not glyphs->w, to match the sums in MeasureRange,
            // and does so even if rendering the piece failed.
            x += w;
        }
    }
    return block;
}

// The returned Block borrows its surface from the cache. It stays valid until a later Render
// evicts the entry or ClearCache runs, so use it before rendering other text.
SdlTextRenderer::Block SdlTextRenderer::Render(std::string_view text, const TextStyle& style,
                                               SDL_Color colour) {
    // Most texts carry no markup: parse only those that may, and only on a miss otherwise.
    const bool mayHaveTags = style.markup && text.find('<') != std::string_view::npos;
    StyledText styled;
    if (mayHaveTags) styled = ParseRichText(text, true, style.bold);
    std::string key;
    key.reserve(text.size() + 32);
    key.append(text);
    key += '\x1f';
    key += std::to_string(style.pixelSize);
    key += style.bold ? 'b' : 'r';
    key += style.markup ? 'm' : 'p';
    key += static_cast<char>('0' + static_cast<int>(style.lines));
    // Zero and negative widths both mean no wrapping and share one key.
    key += std::to_string(std::max(style.wrapWidth, 0));
    // The default colour is part of the pixels only when markup sets colours, so only then does it
    // belong in the key. Its alpha is left out, as Stamp applies it.
    if (styled.hasColours()) {
        key += '#';
        key += std::to_string((colour.r << 16) | (colour.g << 8) | colour.b);
    }
    if (auto it = index_.find(key); it != index_.end()) {
        // splice relinks the node without invalidating iterators, so the entry in index_ stays
        // correct.
        lru_.splice(lru_.begin(), lru_, it->second);
        return it->second->block;
    }
    ++misses_;
    if (!mayHaveTags) styled = ParseRichText(text, false, style.bold);
    Block block;
    block.ownColours = styled.hasColours();
    const TextLayout layout = Layout(styled, style.pixelSize, style.wrapWidth);
    // On failure the block is cached with a null surface, so the same text is not laid out again
    // on each frame; Draw stops when it sees one.
    if (SDL_Surface* surface = RenderSurface(styled, layout, style.pixelSize, style.lines, colour)) {
        block.surface = surface;
        block.w = layout.width;
        block.h = layout.height;
        block.id = nextId_++;
    }
    // Evicts before inserting, so the new block cannot be the one removed. The index entry goes
    // first, while the key it is looked up by still exists.
    while (lru_.size() >= capacity_) {
        if (lru_.back().block.surface) SDL_FreeSurface(lru_.back().block.surface);
        index_.erase(lru_.back().key);
        lru_.pop_back();
    }
    // The list takes a copy of key before the next line moves it into the index; swapping the two
    // would store an empty key.
    lru_.push_front({key, block});
    index_.emplace(std::move(key), lru_.begin());
    return block;
}

void SdlTextRenderer::Draw(std::string_view text, const SDL_Rect& box, int pixelSize, bool bold, bool wrap,
                           TextAnchor align, SDL_Color colour, bool markup, int outlinePx,
                           SDL_Color outline) {
    if (text.empty() || colour.a == 0 || pixelSize <= 0) return;
    TextStyle style;
    style.pixelSize = pixelSize;
    style.bold = bold;
    // A wrapping box of zero width becomes 1, because 0 would turn wrapping off.
    style.wrapWidth = wrap ? std::max(box.w, 1) : 0;
    style.lines = HorizontalOf(align);
    style.markup = markup;
    const Block b = Render(text, style, colour);
    if (!b.surface) return;
    SDL_Rect dst{box.x, box.y, b.w, b.h};
    // Text wider than its box sticks out evenly on both sides: a 140-wide block in a 100-wide box
    // starts 20 pixels left of it.
    if (style.lines == HAlign::Center) dst.x = box.x + (box.w - b.w) / 2;
    if (style.lines == HAlign::Right) dst.x = box.x + box.w - b.w;
    const int row = VerticalRowOf(align);
    if (row == 1) dst.y = box.y + (box.h - b.h) / 2;
    if (row == 2) dst.y = box.y + box.h - b.h;
    const int o = outlinePx > 0 && outline.a > 0 ? outlinePx : 0;
    SDL_Texture* stamp = Stamp(b, colour, o, outline);
    if (!stamp) return;
    // The stamp has a margin of o on each side, so it is shifted back by o to keep the text where
    // it would be without an outline.
    const SDL_Rect at{dst.x - o, dst.y - o, b.w + 2 * o, b.h + 2 * o};
    SDL_RenderCopy(renderer_, stamp, nullptr, &at);
}

SDL_Texture* SdlTextRenderer::Stamp(const Block& b, SDL_Color colour, int outlinePx, SDL_Color outline) {
    if (!b.surface) return nullptr;
    const auto rgba = [](SDL_Color c) {
        return std::to_string((Uint32{c.r} << 24) | (Uint32{c.g} << 16) | (Uint32{c.b} << 8) | c.a);
    };
    // The id stands for the text and its style. Ids are handed out once each, so a stamp that
    // outlives its evicted block is not found for another text.
    std::string key = std::to_string(b.id) + '#' + rgba(colour);
    if (outlinePx > 0) key += '/' + std::to_string(outlinePx) + '#' + rgba(outline);
    if (SDL_Texture* hit = stamps_.Find(key)) return hit;

    // Same layering as drawing the block eight times shifted in the outline colour and once on top, but
    // done once into a transparent surface.
    const int o = outlinePx;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, b.w + 2 * o, b.h + 2 * o, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    // Blocks with their own colours are multiplied by white, which keeps those colours and applies
    // only the alpha.
    const SDL_Color fill = b.ownColours ? SDL_Color{255, 255, 255, colour.a} : colour;
    SDL_Surface* white = b.surface;
    // Without an outline the pixels are copied with their alpha unchanged and tinted afterwards;
    // blending into the empty surface would alter them.
    if (o == 0) {
        SDL_SetSurfaceBlendMode(white, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(white, nullptr, s, nullptr);
        MultiplyPixels(s, fill);
    } else {
        // Transparent pixels carry the outline colour, so blending into them keeps it at the edges.
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, outline.r, outline.g, outline.b, 0));
        SDL_SetSurfaceBlendMode(white, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(white, outline.r, outline.g, outline.b);
        // The outline fades with the text: an outline alpha of 200 and a text alpha of 128 give
        // 100.
        SDL_SetSurfaceAlphaMod(white, static_cast<Uint8>(outline.a * colour.a / 255));
        static constexpr int kDirs[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                            {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
        for (const auto& d : kDirs) {
            // Offsets come out as 0, o or 2 * o, so all eight copies fit inside the enlarged
            // surface.
            SDL_Rect at{o + d[0] * o, o + d[1] * o, b.w, b.h};
            SDL_BlitSurface(white, nullptr, s, &at);
        }
        SDL_SetSurfaceColorMod(white, fill.r, fill.g, fill.b);
        SDL_SetSurfaceAlphaMod(white, fill.a);
        SDL_Rect at{o, o, b.w, b.h};
        SDL_BlitSurface(white, nullptr, s, &at);
        // The surface belongs to the block cache and serves later stamps, so its modulation is
        // reset. The blend mode needs no reset, since each branch sets its own.
        SDL_SetSurfaceColorMod(white, 255, 255, 255);
        SDL_SetSurfaceAlphaMod(white, 255);
    }
    SDL_Texture* tex = TextureOf(renderer_, s, false);
    // The size has to be read before s is freed.
    const std::size_t bytes = static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h) * 4;
    SDL_FreeSurface(s);
    return stamps_.Put(key, tex, bytes);
}

} // namespace eng
