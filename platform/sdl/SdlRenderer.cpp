/*
 * Runs a DrawList against an SDL renderer: BeginFrame fits the canvas into the output and clears
 * it, Execute carries out each command, and EndFrame drops the clips. With a supported target
 * surface, solid fills, baked sprites and particles are blitted straight into it, while radial
 * fills still go through SDL; without one, they all use SDL. Both ways share the clip stack
 * clips_, whose top entry bounds the drawing, so the drawing methods rely on BeginFrame having
 * filled it.
 */
#include "platform/sdl/SdlRenderer.hpp"

#include "platform/sdl/SoftBlit.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

namespace eng {

namespace {

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{0, 0, 0, 0};
    // Without an overlap the result has zero size, so clips nested inside it stay empty too.
    if (!SDL_IntersectRect(&a, &b, &out)) return {a.x, a.y, 0, 0};
    return out;
}

} // namespace

SDL_Color ToSdlColor(const Color& c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::shared_ptr<SdlFontManager> fonts, std::string iconDir)
    : renderer_(renderer), fonts_(fonts ? std::move(fonts) : std::make_shared<SdlFontManager>()),
      text_(renderer, *fonts_), sprites_(renderer, std::move(iconDir)) {}

SdlRenderer::~SdlRenderer() {
    for (auto& [key, p] : particleSprites_)
        if (p.pixels) SDL_FreeSurface(p.pixels);
}

void SdlRenderer::SetTargetSurface(SDL_Surface* surface) {
    direct_ = SoftBlit::Supports(surface) ? surface : nullptr;
}

void SdlRenderer::SyncDirect() {
    // SDL queues its draw commands. They must reach the surface before SoftBlit writes to it, or
    // earlier draws would land on top of later ones.
    SDL_RenderFlush(renderer_);
}

// Copies part of a sprite baked at w x h in the given tint. Nothing is scaled: dst gives only the
// position, and the size comes from srcRect.
void SdlRenderer::CopyBaked(std::string_view sprite, int w, int h, SDL_Color tint, const SDL_Rect& srcRect,
                            const SDL_Rect& dst) {
    if (direct_) {
        SDL_Surface* px = sprites_.BakedPixels(sprite, w, h, tint);
        if (!px) return;
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetSurfaceBlendMode(px, &mode);
        SyncDirect();
        SoftBlit::Copy(direct_, px, srcRect, dst.x, dst.y, clips_.back(), mode == SDL_BLENDMODE_NONE);
        return;
    }
    SDL_Texture* baked = sprites_.Baked(sprite, w, h, tint);
    if (!baked) return;
    const SDL_Rect to{dst.x, dst.y, srcRect.w, srcRect.h};
    SDL_RenderCopy(renderer_, baked, &srcRect, &to);
}

Letterbox SdlRenderer::CurrentLetterbox() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Letterbox::Fit(w, h, windowW_, windowH_);
}

void SdlRenderer::Draw(const DrawList& list) {
    BeginFrame();
    for (const DrawCommand& cmd : list.commands())
        Execute(cmd);
    EndFrame();
}

void SdlRenderer::BeginFrame() {
    box_ = CurrentLetterbox();
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    const SDL_Rect area = box_.CanvasArea();
    const bool bars = area.x > 0 || area.y > 0 || area.w < box_.outW || area.h < box_.outH;
    // With bars, the whole output is cleared to the bar colour and the canvas painted over it;
    // without them a single clear is enough. Blending is off so that these colours replace the
    // last frame whatever their alpha.
    const SDL_Color first = bars ? barColour_ : canvasColour_;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, first.r, first.g, first.b, first.a);
    SDL_RenderClear(renderer_);
    if (bars) {
        SDL_SetRenderDrawColor(renderer_, canvasColour_.r, canvasColour_.g, canvasColour_.b, canvasColour_.a);
        SDL_RenderFillRect(renderer_, &area);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Nothing may spill into the bars.
    clips_.push_back(area);
    ApplyClip();
}

void SdlRenderer::EndFrame() {
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// An empty top clip is not handed to SDL, which keeps its previous rectangle; Execute skips
// drawing until the clip is popped.
void SdlRenderer::ApplyClip() {
    if (clips_.empty())
        SDL_RenderSetClipRect(renderer_, nullptr);
    else if (clips_.back().w > 0 && clips_.back().h > 0)
        SDL_RenderSetClipRect(renderer_, &clips_.back());
}

void SdlRenderer::Execute(const DrawCommand& cmd) {
    // Clip commands are handled before the empty-clip test below, so pushes and pops stay paired
    // even while nothing is visible.
    if (cmd.kind == DrawKind::PushClip) {
        const SDL_Rect r = box_.ToPixels(cmd.rect);
        // A nested clip can only shrink the visible area: x 50 to 200 inside x 0 to 100 leaves 50
        // to 100.
        clips_.push_back(clips_.empty() ? r : Intersect(clips_.back(), r));
        ApplyClip();
        return;
    }
    if (cmd.kind == DrawKind::PopClip) {
        // The canvas clip at the bottom stays; an unmatched pop is ignored.
        if (clips_.size() > 1) clips_.pop_back();
        ApplyClip();
        return;
    }
    // An empty clip hides everything; SDL would read an empty rectangle as "no clip".
    if (!clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0)) return;

    const SDL_Color colour = ToSdlColor(cmd.color);
    switch (cmd.kind) {
    case DrawKind::FillRect: {
        const int radius = static_cast<int>(std::lround(cmd.cornerRadius * box_.scale));
        FillRect(box_.ToPixels(cmd.rect), colour, radius);
        break;
    }
    case DrawKind::Image:
        DrawImage(cmd, colour);
        break;
    case DrawKind::Particle:
        DrawParticle(cmd, colour);
        break;
    case DrawKind::Text: {
        const int px = static_cast<int>(std::lround(static_cast<float>(cmd.fontSize) * box_.scale));
        if (px <= 0) break;
        // The outline is 2 canvas units wide but at least one pixel: at scale 0.2 it would be 0.4,
        // which rounds to 0 and is raised to 1.
        const int outlinePx = cmd.outline ? std::max(1, static_cast<int>(std::lround(2.0f * box_.scale))) : 0;
        text_.Draw(cmd.text, box_.ToPixels(cmd.rect), px, cmd.bold, cmd.wrap, cmd.alignment, colour,
                   cmd.richText, outlinePx, ToSdlColor(cmd.outlineColor));
        break;
    }
    default:
        break;
    }
}

void SdlRenderer::FillRect(const SDL_Rect& r, SDL_Color c, int radius) {
    if (r.w <= 0 || r.h <= 0 || c.a == 0) return;
    // Half the shorter side is the limit, so no part gets a negative size. For 40 x 20 a radius of
    // 30 becomes 10; the side strips then have height 0 and are skipped.
    radius = std::clamp(radius, 0, std::min(r.w, r.h) / 2);
    if (radius <= 0) {
        FillSolid(r, c);
        return;
    }
    // Three rectangles that do not overlap (so translucent colours stay even) and four disc quarters.
    const SDL_Rect parts[3] = {{r.x + radius, r.y, r.w - 2 * radius, r.h},
                               {r.x, r.y + radius, radius, r.h - 2 * radius},
                               {r.x + r.w - radius, r.y + radius, radius, r.h - 2 * radius}};
    for (const SDL_Rect& p : parts)
        if (p.w > 0 && p.h > 0) FillSolid(p, c);
    const int d = radius;
    // Quarters of a circle baked at twice the radius: top left, top right, bottom left, bottom
    // right. src and dst must keep the same order.
    const SDL_Rect src[4] = {{0, 0, d, d}, {d, 0, d, d}, {0, d, d, d}, {d, d, d, d}};
    const SDL_Rect dst[4] = {{r.x, r.y, d, d},
                             {r.x + r.w - d, r.y, d, d},
                             {r.x, r.y + r.h - d, d, d},
                             {r.x + r.w - d, r.y + r.h - d, d, d}};
    for (int i = 0; i < 4; ++i)
        CopyBaked("ui/circle", radius * 2, radius * 2, c, src[i], dst[i]);
}

// Uses SoftBlit on a direct target, a plain SDL fill for opaque colours or when there is no tile,
// and tiles otherwise. The direct way reads clips_.back(), so a clip must be on the stack.
void SdlRenderer::FillSolid(const SDL_Rect& r, SDL_Color c) {
    if (direct_) {
        SyncDirect();
        SoftBlit::Fill(direct_, r, clips_.back(), c);
        return;
    }
    SDL_Texture* tile = c.a == 255 ? nullptr : sprites_.SolidTile(c);
    if (!tile) {
        // Opaque fills skip the per-pixel blend, which the software renderer would do even at full alpha.
        SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer_, &r);
        return;
    }
    // A translucent fill is laid out in tiles of its colour: a blended fill costs about five times more.
    const SDL_Rect area = clips_.empty() ? r : Intersect(r, clips_.back());
    if (area.w <= 0 || area.h <= 0) return;
    SDL_SetTextureAlphaMod(tile, c.a);
    constexpr int t = SdlSpriteCache::kTileSize;
    for (int y = area.y; y < area.y + area.h; y += t)
        for (int x = area.x; x < area.x + area.w; x += t) {
            // The last column and row are cut to the area, and src has the same size, so tiles are
            // copied without scaling.
            const SDL_Rect dst{x, y, std::min(t, area.x + area.w - x), std::min(t, area.y + area.h - y)};
            const SDL_Rect src{0, 0, dst.w, dst.h};
            SDL_RenderCopy(renderer_, tile, &src, &dst);
        }
}

// Sends radial fills to DrawRadial, other plain rectangles to FillRect and other pictures to
// CopyBaked. An image that is not filled counts as amount 1, and an amount of 0 draws nothing.
void SdlRenderer::DrawImage(const DrawCommand& cmd, SDL_Color tint) {
    if (tint.a == 0) return;
    SDL_Rect dst = box_.ToPixels(cmd.rect);
    if (dst.w <= 0 || dst.h <= 0) return;
    const float amount = cmd.filled ? std::clamp(cmd.fillAmount, 0.0f, 1.0f) : 1.0f;
    if (amount <= 0.0f) return;
    const bool radial = amount < 1.0f && cmd.fillMethod == FillMethod::Radial360;

    // The linear part of a fill: how much of dst shows, from which side.
    const auto cut = [&](SDL_Rect& r, SDL_Rect* src) {
        if (cmd.fillMethod == FillMethod::Horizontal) {
            const int w = static_cast<int>(std::lround(static_cast<float>(r.w) * amount));
            // For a width of 200 and amount 0.25, w is 50. From the right, skip is 150, so both
            // the target and the source start 150 pixels further in; other origins start at the
            // left edge.
            const int skip = cmd.fillOrigin == FillOrigin::Right ? r.w - w : 0;
            r.x += skip;
            r.w = w;
            if (src) *src = {skip, 0, w, src->h};
        } else {
            const int h = static_cast<int>(std::lround(static_cast<float>(r.h) * amount));
            const int skip = cmd.fillOrigin == FillOrigin::Bottom ? r.h - h : 0;
            r.y += skip;
            r.h = h;
            if (src) *src = {0, skip, src->w, h};
        }
    };

    if (cmd.sprite.empty() || (cmd.sprite == "ui/white" && !radial)) {
        // A plain rectangle; fills still apply to it.
        if (radial) {
            DrawRadial(sprites_.Get("ui/white", dst.w, dst.h), dst, tint, amount, cmd.fillOrigin,
                       cmd.fillClockwise);
            return;
        }
        if (amount < 1.0f) cut(dst, nullptr);
        FillRect(dst, tint, 0);
        return;
    }

    SDL_Texture* tex = sprites_.Get(cmd.sprite, dst.w, dst.h);
    if (!tex) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    if (cmd.preserveAspect && tw > 0 && th > 0) {
        // The smaller ratio lets the whole picture fit: 100 x 50 in an 80 x 80 box has ratios 0.8
        // and 1.6, so it is drawn 80 x 40, moved down by 20.
        const float s = std::min(static_cast<float>(dst.w) / static_cast<float>(tw),
                                 static_cast<float>(dst.h) / static_cast<float>(th));
        const int w = static_cast<int>(std::lround(static_cast<float>(tw) * s));
        const int h = static_cast<int>(std::lround(static_cast<float>(th) * s));
        dst = {dst.x + (dst.w - w) / 2, dst.y + (dst.h - h) / 2, w, h};
    }
    if (dst.w <= 0 || dst.h <= 0) return;
    if (radial) {
        SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(tex, tint.a);
        DrawRadial(tex, dst, tint, amount, cmd.fillOrigin, cmd.fillClockwise);
        return;
    }
    // The picture at its drawn size and tint, copied as it is; a linear fill shows the filled part of it,
    // unstretched.
    const int w = dst.w, h = dst.h;
    SDL_Rect src{0, 0, w, h};
    // w and h were taken before this cut, so the sprite is baked at full size and the same baked
    // size serves every fill amount.
    if (amount < 1.0f) cut(dst, &src);
    if (dst.w > 0 && dst.h > 0) CopyBaked(cmd.sprite, w, h, tint, src, dst);
}

// Finds or makes the untinted sprite at one size, as pixels for the direct way and a texture for
// SDL. What cannot be made stays null, and DrawParticle then draws nothing.
SdlRenderer::ParticleSprite* SdlRenderer::ParticleSpriteFor(const std::string& sprite, int w, int h) {
    // Name hash and size are folded into one number, so two sprites may share a key. The lookup
    // therefore compares name and size too, and a clash replaces the older entry.
    const std::uint64_t key = std::hash<std::string_view>{}(sprite) ^
                              ((static_cast<std::uint64_t>(w) << 40) | (static_cast<std::uint64_t>(h) << 20));
    auto it = particleSprites_.find(key);
    if (it != particleSprites_.end() && it->second.sprite == sprite && it->second.w == w && it->second.h == h)
        return &it->second;
    // A particle grows and shrinks through many sizes; a full table starts again rather than growing.
    if (particleSprites_.size() >= 512) {
        for (auto& [k, p] : particleSprites_)
            if (p.pixels) SDL_FreeSurface(p.pixels);
        particleSprites_.clear();
    }
    ParticleSprite& p = particleSprites_[key];
    if (p.pixels) SDL_FreeSurface(p.pixels);
    p = ParticleSprite{sprite, w, h, nullptr, nullptr};
    // The baked surface stays with sprites_, so the entry keeps a duplicate that it can free
    // itself. White leaves the sprite's colours unchanged.
    if (SDL_Surface* baked = sprites_.BakedPixels(sprite, w, h, SDL_Color{255, 255, 255, 255}))
        p.pixels = SDL_DuplicateSurface(baked);
    p.texture = sprites_.Get(sprite, w, h);
    return &p;
}

void SdlRenderer::DrawParticle(const DrawCommand& cmd, SDL_Color tint) {
    if (tint.a == 0) return;
    const SDL_Rect dst = box_.ToPixels(cmd.rect);
    if (dst.w <= 0 || dst.h <= 0) return;
    if (cmd.sprite.empty() || cmd.sprite == "ui/white") {
        FillSolid(dst, tint);
        return;
    }
    // The tint is applied while drawing, so a particle that fades or changes colour reuses the
    // same entry as long as its size stays.
    ParticleSprite* p = ParticleSpriteFor(cmd.sprite, dst.w, dst.h);
    if (direct_) {
        if (!p->pixels) return;
        SyncDirect();
        SoftBlit::CopyTinted(direct_, p->pixels, dst.x, dst.y, clips_.back(), tint);
        return;
    }
    if (!p->texture) return;
    SDL_SetTextureColorMod(p->texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(p->texture, tint.a);
    SDL_RenderCopy(renderer_, p->texture, nullptr, &dst);
}

void SdlRenderer::DrawRadial(SDL_Texture* tex, const SDL_Rect& dst, SDL_Color tint, float amount,
                             FillOrigin origin, bool clockwise) {
    if (!tex) return;
    // Angles are measured clockwise from 12 o'clock on screen (y down); the sweep covers the part of the
    // rectangle inside the swept sector, as a fan of triangles from the centre.
    const float pi = std::numbers::pi_v<float>;
    float start = 0.0f;
    if (origin == FillOrigin::Right) start = pi * 0.5f;
    if (origin == FillOrigin::Bottom) start = pi;
    if (origin == FillOrigin::Left) start = pi * 1.5f;
    // The sign carries the direction: amount 0.25 gives pi/2 clockwise and -pi/2 the other way.
    const float sweep = amount * 2.0f * pi * (clockwise ? 1.0f : -1.0f);

    const float hw = static_cast<float>(dst.w) * 0.5f, hh = static_cast<float>(dst.h) * 0.5f;
    const float cx = static_cast<float>(dst.x) + hw, cy = static_cast<float>(dst.y) + hh;
    // Finds where a ray from the centre leaves the rectangle, by taking the nearer of the vertical
    // and horizontal edges. With half sizes 50 and 20 at pi/2, tx is 50 and ty is 1e30, so the
    // point is the middle of the right edge. The 1e-6 test avoids dividing by almost zero.
    const auto boundary = [&](float theta) {
        const float dx = std::sin(theta), dy = -std::cos(theta);
        const float tx = std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e30f;
        const float ty = std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e30f;
        const float t = std::min(tx, ty);
        return SDL_FPoint{cx + dx * t, cy + dy * t};
    };

    // Sweep angles where the fan must bend: start, every corner passed, end.
    std::vector<float> angles{0.0f};
    const float cornerAngle = std::atan2(hw, hh); // angle of the top-right corner
    const float corners[4] = {cornerAngle, pi - cornerAngle, pi + cornerAngle, 2.0f * pi - cornerAngle};
    for (float c : corners) {
        // The sweep may start at any side and run either way, so each corner is also tried one
        // turn on and one turn back. On a square filled clockwise from the right, the top-right
        // corner lies at pi/4 - pi/2 = -pi/4; one turn on makes it 7pi/4, which counts only when
        // the sweep goes beyond that.
        for (float turn : {0.0f, 2.0f * pi, -2.0f * pi}) {
            const float rel = c + turn - start; // relative to start, in the sweep direction
            if (clockwise ? (rel > 0 && rel < sweep) : (rel < 0 && rel > sweep)) angles.push_back(rel);
        }
    }
    angles.push_back(sweep);
    // In sweep order, so that neighbouring angles bound one triangle each; an anticlockwise sweep
    // has negative angles and sorts downwards.
    std::sort(angles.begin(), angles.end(), [&](float a, float b) { return clockwise ? a < b : a > b; });

    const SDL_Color c = tint;
    const auto vertex = [&](SDL_FPoint p) {
        // Texture coordinates follow the position within dst, so the fill uncovers the picture in
        // place instead of squeezing it into the sector.
        return SDL_Vertex{p,
                          c,
                          {(p.x - static_cast<float>(dst.x)) / static_cast<float>(dst.w),
                           (p.y - static_cast<float>(dst.y)) / static_cast<float>(dst.h)}};
    };
    verts_.clear();
    // A clockwise quarter from the top of a square has the angles 0, pi/4 and pi/2, which make two
    // triangles.
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        verts_.push_back(vertex({cx, cy}));
        verts_.push_back(vertex(boundary(start + angles[i])));
        verts_.push_back(vertex(boundary(start + angles[i + 1])));
    }
    // Geometry takes its colour from the vertices; the texture's own modulation would apply twice.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_RenderGeometry(renderer_, tex, verts_.data(), static_cast<int>(verts_.size()), nullptr, 0);
}

} // namespace eng
