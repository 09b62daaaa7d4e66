/*
 * Splits marked-up text into plain bytes and one style byte for each of them. ParseRichText goes
 * from one '<' to the next: the text between goes out in the current style, and a tag it knows
 * changes the bold depth or the colour stack for what follows. ParseColour reads the value of a
 * colour tag, and its failure makes the parser keep that tag as text.
 */
#include "platform/sdl/RichText.hpp"

#include <algorithm>
#include <cctype>
#include <optional>

namespace eng {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// The value may stand in double quotes, and names match in any case. Nullopt means neither a known
// name nor six or eight hex digits after '#'.
std::optional<StyledText::Rgba> ParseColour(std::string_view v) {
    v = Trim(v);
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (!v.empty() && v.front() == '#') {
        v.remove_prefix(1);
        if (v.size() != 6 && v.size() != 8) return std::nullopt;
        // Alpha stays 255 when only six digits are given.
        std::uint8_t ch[4] = {0, 0, 0, 255};
        for (std::size_t i = 0; i < v.size(); i += 2) {
            int val = 0;
            for (std::size_t k = i; k < i + 2; ++k) {
                const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(v[k])));
                int d = 0;
                if (c >= '0' && c <= '9')
                    d = c - '0';
                else if (c >= 'a' && c <= 'f')
                    d = c - 'a' + 10;
                else
                    return std::nullopt;
                // Two digits make one byte: "a5" gives 10 * 16 + 5 = 165.
                val = val * 16 + d;
            }
            ch[i / 2] = static_cast<std::uint8_t>(val);
        }
        return StyledText::Rgba{ch[0], ch[1], ch[2], ch[3]};
    }
    struct Named {
        const char* name;
        StyledText::Rgba rgba;
    };
    static constexpr Named kNames[] = {
        {"aqua", {0, 255, 255, 255}},    {"black", {0, 0, 0, 255}},           {"blue", {0, 0, 255, 255}},
        {"brown", {165, 42, 42, 255}},   {"cyan", {0, 255, 255, 255}},        {"darkblue", {0, 0, 160, 255}},
        {"fuchsia", {255, 0, 255, 255}}, {"green", {0, 128, 0, 255}},         {"grey", {128, 128, 128, 255}},
        {"gray", {128, 128, 128, 255}},  {"lightblue", {173, 216, 230, 255}}, {"lime", {0, 255, 0, 255}},
        {"magenta", {255, 0, 255, 255}}, {"maroon", {128, 0, 0, 255}},        {"navy", {0, 0, 128, 255}},
        {"olive", {128, 128, 0, 255}},   {"orange", {255, 165, 0, 255}},      {"purple", {128, 0, 128, 255}},
        {"red", {255, 0, 0, 255}},       {"silver", {192, 192, 192, 255}},    {"teal", {0, 128, 128, 255}},
        {"white", {255, 255, 255, 255}}, {"yellow", {255, 255, 0, 255}},
    };
    const std::string name = Lower(v);
    for (const Named& n : kNames)
        if (name == n.name) return n.rgba;
    return std::nullopt;
}

} // namespace

StyledText ParseRichText(std::string_view text, bool markup, bool bold) {
    StyledText out;
    out.plain.reserve(text.size());
    out.style.reserve(text.size());
    int boldDepth = 0;
    std::vector<int> colourStack; // indices + 1 into out.colours
    // Adds as many style bytes as text bytes, so both stay the same length; a multi-byte character
    // gets the same style on each of its bytes.
    const auto emit = [&](std::string_view s) {
        out.plain.append(s);
        const bool b = bold || boldDepth > 0;
        const int colour = colourStack.empty() ? 0 : colourStack.back();
        // Bold text in the second colour gives 1 | (2 << 1) = 5.
        const auto st = static_cast<std::uint8_t>((b ? 1 : 0) | (std::min(colour, 127) << 1));
        out.style.insert(out.style.end(), s.size(), st);
    };

    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t lt = markup ? text.find('<', i) : std::string_view::npos;
        if (lt == std::string_view::npos) {
            emit(text.substr(i));
            break;
        }
        emit(text.substr(i, lt - i));
        const std::size_t gt = text.find('>', lt + 1);
        if (gt == std::string_view::npos) {
            // A '<' that is never closed is plain text, with all that follows it.
            emit(text.substr(lt));
            break;
        }
        const std::string_view inner = Trim(text.substr(lt + 1, gt - lt - 1));
        const std::string tag = Lower(inner);
        bool known = true;
        if (tag == "b") {
            // A depth and not a flag, so an inner </b> does not end the outer bold.
            ++boldDepth;
        } else if (tag == "/b") {
            // A surplus </b> must not go below zero, or the next <b> would have no effect.
            boldDepth = std::max(0, boldDepth - 1);
        } else if (tag == "i" || tag == "/i" || tag == "/size" || tag.starts_with("size")) {
            // accepted, drawn upright at the command's size
        } else if (tag == "/color") {
            if (!colourStack.empty()) colourStack.pop_back();
        } else if (tag.starts_with("color")) {
            // Cuts off the five letters of "color"; what is left must start with '='.
            std::string_view rest = Trim(inner.substr(5));
            std::optional<StyledText::Rgba> c;
            if (!rest.empty() && rest.front() == '=') c = ParseColour(rest.substr(1));
            // Seven bits of the style byte hold the index + 1, so 127 colours are the limit;
            // beyond it the tag stays as text.
            if (c && out.colours.size() < 127) {
                out.colours.push_back(*c);
                // After the push the size is the new colour's index + 1, as the style byte wants
                // it.
                colourStack.push_back(static_cast<int>(out.colours.size()));
            } else {
                known = false;
            }
        } else {
            known = false;
        }
        if (!known) emit(text.substr(lt, gt - lt + 1));
        i = gt + 1;
    }
    return out;
}

} // namespace eng
