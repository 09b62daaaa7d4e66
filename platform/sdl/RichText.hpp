#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Text with the markup the UI texts use taken out: <b>..</b>, <color=NAME|#RRGGBB|#RRGGBBAA>..</color>
// (spaces around '=' allowed, as the debug log writes them), and <i>, <size=N> which are accepted but not
// drawn differently. Anything else that looks like a tag stays as text.
struct StyledText {
    struct Rgba {
        std::uint8_t r = 255, g = 255, b = 255, a = 255;
        bool operator==(const Rgba&) const = default;
    };

    std::string plain;
    // One entry per byte of `plain`: bit 0 = bold; bits 1..7 = index into colours + 1 (0 = the text colour).
    std::vector<std::uint8_t> style;
    std::vector<Rgba> colours;

    bool bold(std::size_t i) const { return (style[i] & 1u) != 0; }
    int colourIndex(std::size_t i) const { return style[i] >> 1; } // 0 = default
    bool hasColours() const { return !colours.empty(); }
};

// markup=false keeps the text as it is. `bold` is the weight of text outside <b> tags.
StyledText ParseRichText(std::string_view text, bool markup, bool bold);

} // namespace eng
