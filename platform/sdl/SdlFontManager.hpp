#pragma once

#include "platform/sdl/SdlLibraries.hpp"
#include "platform/sdl/TextRuns.hpp"

#include <map>
#include <string>
#include <tuple>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace eng {

// Opens the Noto fonts on demand, one TTF_Font per (script, weight, pixel size).
// Devanagari fonts get HarfBuzz shaping switched on (script "Deva", left to right); without it viramas
// show and vowel signs land in the wrong place.
class SdlFontManager {
  public:
    static constexpr const char* kDefaultFontDir = "/usr/share/fonts/truetype/noto";

    explicit SdlFontManager(std::string fontDir = kDefaultFontDir, bool devanagariShaping = true);
    ~SdlFontManager();
    SdlFontManager(const SdlFontManager&) = delete;
    SdlFontManager& operator=(const SdlFontManager&) = delete;

    // nullptr when the font file is missing or cannot be opened (reported once on stderr).
    TTF_Font* Get(FontScript script, bool bold, int pixelSize);

    const std::string& fontDir() const noexcept { return dir_; }

  private:
    using Key = std::tuple<FontScript, bool, int>;

    SdlLibraries libs_;
    std::string dir_;
    bool shaping_;
    std::map<Key, TTF_Font*> fonts_;
    std::map<std::pair<FontScript, bool>, bool> reported_;
};

} // namespace eng
