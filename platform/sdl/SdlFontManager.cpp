/*
 * Opens fonts by script, weight and pixel size and keeps them in a map, so a repeated request
 * costs only a lookup. Get opens a file only on a miss. The manager owns the fonts it returns;
 * callers must not close them.
 */
#include "platform/sdl/SdlFontManager.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>

namespace eng {

namespace {
// Window resizes bring new pixel sizes; past this many open fonts we start afresh.
constexpr std::size_t kMaxOpenFonts = 64;

const char* FileFor(FontScript script, bool bold) {
    if (script == FontScript::Devanagari)
        return bold ? "NotoSansDevanagari-Bold.ttf" : "NotoSansDevanagari-Regular.ttf";
    return bold ? "NotoSans-Bold.ttf" : "NotoSans-Regular.ttf";
}
} // namespace

SdlFontManager::SdlFontManager(std::string fontDir, bool devanagariShaping)
    : dir_(std::move(fontDir)), shaping_(devanagariShaping) {}

SdlFontManager::~SdlFontManager() {
    // Members are destroyed after this body, so libs_ still keeps SDL_ttf up here.
    for (auto& [key, font] : fonts_)
        TTF_CloseFont(font);
}

TTF_Font* SdlFontManager::Get(FontScript script, bool bold, int pixelSize) {
    if (!libs_.ok()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 1000);
    const Key key{script, bold, pixelSize};
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // At the limit every font is closed, so a pointer from Get holds only until a later miss.
    if (fonts_.size() >= kMaxOpenFonts) {
        for (auto& [k, font] : fonts_)
            TTF_CloseFont(font);
        fonts_.clear();
    }
    const std::string path = dir_ + "/" + FileFor(script, bold);
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        // Failures are not cached: each request tries the file again, whatever its size, but only
        // the first failure per script and weight prints.
        bool& told = reported_[{script, bold}];
        if (!told) std::fprintf(stderr, "font %s could not be opened: %s\n", path.c_str(), TTF_GetError());
        told = true;
        return nullptr;
    }
    if (script == FontScript::Devanagari && shaping_) {
        TTF_SetFontScriptName(font, "Deva");
        TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
    }
    fonts_.emplace(key, font);
    return font;
}

} // namespace eng
