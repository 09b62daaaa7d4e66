#pragma once

#include "platform/ui/Graphic.hpp"

#include <string>

namespace eng {

// A label. UTF-8; with richText the renderer understands <color=#rrggbbaa>..</color> and <b>..</b>.
class Text : public Graphic {
  public:
    Text() { color = {0.196f, 0.196f, 0.196f, 1.0f}; }
    explicit Text(std::string s) : Text() { text = std::move(s); }

    std::string text;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true; // false: one line that may overflow the rectangle
    bool bold = false;
    bool richText = true;
    bool outline = false;
    Color outlineColor = Color::Black();
};

} // namespace eng
