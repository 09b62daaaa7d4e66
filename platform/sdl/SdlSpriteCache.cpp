/*
 * Turns sprite names into white textures and into tinted copies of an exact size. Load is the base
 * step: it checks the name, picks a size bucket, rasterises the SVG or draws the built-in shape,
 * and keeps texture and surface together in textures_. Get hands out that texture, while Baked and
 * BakedPixels stretch and tint a copy of the surface and share the cache baked_ under one key
 * format. SolidTile stands apart, with plain colour tiles in tiles_.
 */
#include "platform/sdl/SdlSpriteCache.hpp"

#include "platform/sdl/SdlPixels.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace eng {

namespace {

// Must stay ascending, because SizeBucket returns the first entry that is not below px: 64 gives
// 64 and 65 gives 96. The last entry caps the raster size, so anything larger is stretched from
// 1024.
constexpr int kBuckets[] = {16, 24, 32, 48, 64, 96, 128, 192, 256, 384, 512, 768, 1024};

// These names go to Procedural instead of the icon folder. A name added here without a branch
// there comes out as a solid white square, which is how ui/white itself is made.
bool IsBuiltIn(std::string_view name) {
    return name == "ui/white" || name == "ui/circle" || name == "ui/rounded" || name == "ui/gradient-v";
}

// Coverage of a pixel by a disc, by 4x4 supersampling: smooth edges without a maths library trick.
float DiscCoverage(float cx, float cy, float r, int x, int y) {
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
            // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel on each axis, measured
            // from the disc's centre.
            const float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f - cx;
            const float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f - cy;
            if (px * px + py * py <= r * r) ++inside;
        }
    return static_cast<float>(inside) / 16.0f;
}

} // namespace

std::string SdlSpriteCache::DefaultIconDir() {
    return std::string(TAPFORGE_ASSET_DIR) + "/icons";
}

SdlSpriteCache::SdlSpriteCache(SDL_Renderer* renderer, std::string iconDir)
    : renderer_(renderer), dir_(std::move(iconDir)) {}

// The renderer must still exist here, since SDL_DestroyRenderer frees its textures itself and they
// would then be destroyed twice.
SdlSpriteCache::~SdlSpriteCache() {
    baked_.Clear();
    tiles_.Clear();
    for (auto& [key, raster] : textures_) {
        if (raster.texture) SDL_DestroyTexture(raster.texture);
        if (raster.surface) SDL_FreeSurface(raster.surface);
    }
}

int SdlSpriteCache::SizeBucket(int px) {
    for (int b : kBuckets)
        if (px <= b) return b;
    return kBuckets[std::size(kBuckets) - 1];
}

// Strips at most one prefix and one suffix, then accepts letters, digits, '-' and '_' only. A '/'
// or '.' left after stripping gives the empty string, which callers treat as refusal: "../x" and
// "a.svg.svg" both fail.
std::string SdlSpriteCache::IconFileName(std::string_view name) {
    if (name.starts_with("icons/")) name.remove_prefix(6);
    if (name.ends_with(".svg")) name.remove_suffix(4);
    if (name.empty() || name.size() > 64) return {};
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '-' || c == '_';
        if (!ok) return {};
    }
    return std::string(name);
}

// Opens the file on each call and does not look at the caches. True means the file can be opened,
// not that its SVG will rasterise, so Load may still return nullptr for it.
bool SdlSpriteCache::Exists(std::string_view name) const {
    if (IsBuiltIn(name)) return true;
    const std::string file = IconFileName(name);
    if (file.empty()) return false;
    std::ifstream in(dir_ + "/" + file + ".svg");
    return static_cast<bool>(in);
}

SDL_Surface* SdlSpriteCache::Procedural(const std::string& name, int bucket) {
    // The gradient is 4 x 256 whatever the bucket, as its shades depend on height alone; the other
    // shapes are bucket-sized squares.
    const int n = name == "ui/gradient-v" ? 256 : bucket;
    const int w = name == "ui/gradient-v" ? 4 : n;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, n, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    auto* px = static_cast<Uint32*>(s->pixels);
    // SDL gives the pitch in bytes and it may include padding, so rows are stepped by pitch and
    // not by w.
    const int pitch = s->pitch / 4;
    const float half = static_cast<float>(n) / 2.0f;
    const float radius = static_cast<float>(n) / 4.0f;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < w; ++x) {
            Uint8 v = 255;
            float a = 1.0f;
            if (name == "ui/circle") {
                a = DiscCoverage(half, half, half, x, y);
            } else if (name == "ui/rounded") {
                // Distance to the nearest corner centre only matters inside the corner squares.
                const float r = radius;
                const float fx = static_cast<float>(x), fy = static_cast<float>(y),
                            fn = static_cast<float>(n);
                const bool left = fx < r, right = fx >= fn - r, top = fy < r, bottom = fy >= fn - r;
                // With n = 64 the radius is 16 and the corner centres lie at 16 and 48. Pixel (10,
                // 30) is left but neither top nor bottom, so it stays fully opaque.
                if ((left || right) && (top || bottom))
                    a = DiscCoverage(left ? r : fn - r, top ? r : fn - r, r, x, y);
            } else if (name == "ui/gradient-v") {
                // Runs from 255 in row 0 to 255 - 127 = 128 in row 255.
                v = static_cast<Uint8>(255 - (127 * y) / (n - 1));
            }
            px[y * pitch + x] = SDL_MapRGBA(s->format, v, v, v, static_cast<Uint8>(std::lround(a * 255.0f)));
        }
    SDL_UnlockSurface(s);
    return s;
}

SDL_Texture* SdlSpriteCache::Get(std::string_view name, int pixelW, int pixelH) {
    const Raster* r = Load(name, pixelW, pixelH);
    return r ? r->texture : nullptr;
}

// The returned pointer stays valid until the cache is destroyed: std::map does not move its nodes
// and entries are not erased before the destructor.
const SdlSpriteCache::Raster* SdlSpriteCache::Load(std::string_view name, int pixelW, int pixelH) {
    // The longer side decides: 100 x 30 uses the 128 bucket. The raster is square, so other
    // proportions come from stretching it later.
    const int bucket = SizeBucket(std::max({pixelW, pixelH, 1}));
    const bool builtIn = IsBuiltIn(name);
    std::string id = builtIn ? std::string(name) : IconFileName(name);
    // Rasters that do not depend on the size share key 0, which no real bucket uses, instead of
    // being stored once per bucket.
    const int keyBucket = (builtIn && name == "ui/white") || name == "ui/gradient-v" ? 0 : bucket;
    if (!id.empty()) {
        if (auto it = textures_.find({id, keyBucket}); it != textures_.end()) return &it->second;
    }
    SDL_Surface* surface = nullptr;
    if (builtIn) {
        surface = Procedural(id, name == "ui/white" ? 4 : bucket);
    } else if (!id.empty()) {
        // The SVG text is read once per icon and reused for every bucket. A failed read is
        // remembered as an empty text, so a file that appears later is not noticed.
        auto svg = svgText_.find(id);
        if (svg == svgText_.end()) {
            std::ifstream in(dir_ + "/" + id + ".svg", std::ios::binary);
            std::ostringstream text;
            if (in) text << in.rdbuf();
            svg = svgText_.emplace(id, in ? text.str() : std::string()).first;
        }
        if (!svg->second.empty()) {
            // SDL reads straight from the string in svgText_ without copying it.
            // IMG_LoadSizedSVG_RW leaves the stream open, hence the explicit close.
            SDL_RWops* rw = SDL_RWFromConstMem(svg->second.data(), static_cast<int>(svg->second.size()));
            surface = ToArgb(IMG_LoadSizedSVG_RW(rw, bucket, bucket));
            SDL_RWclose(rw);
        }
    }
    // Each failed path above arrives here with a null surface, so TextureOf has to accept one.
    SDL_Texture* tex = TextureOf(renderer_, surface, false);
    if (!tex) {
        if (surface) SDL_FreeSurface(surface);
        const std::string shown(name);
        if (reported_.insert(shown).second)
            std::fprintf(stderr, "sprite \"%s\" not found in %s\n", shown.c_str(), dir_.c_str());
        return nullptr;
    }
    return &(textures_[{id, keyBucket}] = Raster{tex, surface});
}

std::string SdlSpriteCache::BakedKey(std::string_view name, int pixelW, int pixelH, SDL_Color tint) {
    std::string key(name);
    key += '\x1f';
    key += std::to_string(pixelW);
    key += 'x';
    key += std::to_string(pixelH);
    key += '#';
    // Each channel is widened to Uint32 first, since shifting an int of 128 or more by 24 would
    // reach the sign bit. Opaque red packs to 4278190335.
    key += std::to_string((Uint32{tint.r} << 24) | (Uint32{tint.g} << 16) | (Uint32{tint.b} << 8) | tint.a);
    return key;
}

// The caller owns the result. The tint goes into the stretched copy, so the raster kept by Load
// stays white; opaque is written only on success.
SDL_Surface* SdlSpriteCache::BakedSurface(std::string_view name, int pixelW, int pixelH, SDL_Color tint,
                                          bool& opaque) {
    const Raster* r = Load(name, pixelW, pixelH);
    if (!r) return nullptr;
    SDL_Surface* s = StretchedCopy(r->surface, pixelW, pixelH);
    if (!s) return nullptr;
    opaque = MultiplyPixels(s, tint);
    return s;
}

SDL_Texture* SdlSpriteCache::Baked(std::string_view name, int pixelW, int pixelH, SDL_Color tint) {
    if (pixelW <= 0 || pixelH <= 0) return nullptr;
    const std::string key = BakedKey(name, pixelW, pixelH, tint);
    if (SDL_Texture* hit = baked_.Find(key)) return hit;
    bool opaque = false;
    SDL_Surface* s = BakedSurface(name, pixelW, pixelH, tint, opaque);
    if (!s) return nullptr;
    SDL_Texture* tex = TextureOf(renderer_, s, opaque);
    SDL_FreeSurface(s);
    return baked_.Put(key, tex, static_cast<std::size_t>(pixelW) * static_cast<std::size_t>(pixelH) * 4);
}

// Uses the same key as Baked, so one picture may be held both as texture and as surface. Unlike
// there, s is not freed after the Put: the cache keeps it and callers must not free it.
SDL_Surface* SdlSpriteCache::BakedPixels(std::string_view name, int pixelW, int pixelH, SDL_Color tint) {
    if (pixelW <= 0 || pixelH <= 0) return nullptr;
    const std::string key = BakedKey(name, pixelW, pixelH, tint);
    if (SDL_Surface* hit = baked_.FindSurface(key)) return hit;
    bool opaque = false;
    SDL_Surface* s = BakedSurface(name, pixelW, pixelH, tint, opaque);
    if (!s) return nullptr;
    SDL_SetSurfaceBlendMode(s, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return baked_.PutSurface(key, s, static_cast<std::size_t>(pixelW) * static_cast<std::size_t>(pixelH) * 4);
}

SDL_Texture* SdlSpriteCache::SolidTile(SDL_Color rgb) {
    // Alpha is left out of the key, so fills that differ only in alpha share one tile.
    const std::string key = std::to_string((Uint32{rgb.r} << 16) | (Uint32{rgb.g} << 8) | rgb.b);
    if (SDL_Texture* hit = tiles_.Find(key)) return hit;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kTileSize, kTileSize, 32, SDL_PIXELFORMAT_RGB888);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, rgb.r, rgb.g, rgb.b));
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (!tex) return nullptr;
    // A texture made from a surface without alpha starts with blending off, and alpha modulation
    // would then have no effect.
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return tiles_.Put(key, tex, static_cast<std::size_t>(kTileSize) * kTileSize * 4);
}

} // namespace eng
