/*
 * Cuts UTF-8 text into byte ranges that are each drawn with one font. SplitTextRuns walks the text
 * once, taking code points from DecodeUtf8 and sorting them with Classify. Strong characters
 * extend or open a run at once, while neutrals and joiners are held back until the next strong
 * character or the end of the text settles their script. The runs come out in text order, touch
 * each other and together cover the whole input.
 */
#include "platform/sdl/TextRuns.hpp"

namespace eng {

namespace {

enum class CharClass { Latin, Devanagari, Joiner, Neutral };

// Punctuation that NotoSansDevanagari carries too, so it can stay inside a Hindi run.
bool IsSharedPunctuation(char32_t c) {
    if (c < 0x80) {
        // '$' and '&' lie inside the first range below, so without this test they would count as
        // neutral. All four end up Latin and cut a Hindi run.
        if (c == '$' || c == '&' || c == '@' || c == '`') return false;
        return (c >= 0x20 && c <= 0x2F) || (c >= 0x3A && c <= 0x3F) || (c >= 0x5B && c <= 0x5F) ||
               (c >= 0x7B && c <= 0x7E);
    }
    switch (c) {
    case 0x00A0: // no-break space
    case 0x2010: // hyphen
    case 0x2013: // en dash
    case 0x2014: // em dash
    case 0x2018:
    case 0x2019:
    case 0x201C:
    case 0x201D: // quotes
    case 0x2026: // ellipsis
    case 0x20B9: // rupee sign
        return true;
    default:
        return false;
    }
}

CharClass Classify(char32_t c) {
    if ((c >= 0x0900 && c <= 0x097F) || (c >= 0xA8E0 && c <= 0xA8FF) || (c >= 0x1CD0 && c <= 0x1CFF))
        return CharClass::Devanagari;
    if (c == 0x200C || c == 0x200D) return CharClass::Joiner;
    if ((c >= '0' && c <= '9') || c == '\n' || c == '\r' || c == '\t' || IsSharedPunctuation(c))
        return CharClass::Neutral;
    // The catch-all: Cyrillic lands here, and so does the U+FFFD that stands for malformed bytes.
    return CharClass::Latin;
}

} // namespace

// Needs pos < text.size(), since the lead byte is read unchecked. Every path moves pos forward,
// which is what ends the caller's loop. Example: E0 A4 85 gives 0, then 0x24, then 0x905.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(pos);
    int len = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
        ++pos;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
    } else {
        ++pos;
        return 0xFFFD;
    }
    // Must come before the loop, which would otherwise read past the end of a cut-off sequence.
    if (pos + len > text.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (int i = 1; i < len; ++i) {
        const unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) {
            // Skips the lead byte only, so the byte that broke the sequence is decoded afresh: E0
            // 41 42 gives U+FFFD, 'A', 'B'.
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Smallest code point allowed for each length, indexed by len. It rejects overlong forms such
    // as C0 80, which would decode to 0.
    static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return 0xFFFD;
    }
    pos += len;
    return cp;
}

std::vector<TextRun> SplitTextRuns(std::string_view text) {
    std::vector<TextRun> runs;
    // Neutral characters wait here until the next strong character decides where they go.
    std::size_t pendingBegin = 0;
    bool havePending = false;
    std::size_t joinersBegin = 0; // start of the trailing joiners inside the pending stretch
    bool haveJoiners = false;

    const auto append = [&](FontScript script, std::size_t begin, std::size_t end) {
        if (begin == end) return;
        if (!runs.empty() && runs.back().script == script && runs.back().end == begin) {
            runs.back().end = end;
        } else {
            runs.push_back({script, begin, end});
        }
    };

    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const CharClass cls = Classify(DecodeUtf8(text, pos));
        if (cls == CharClass::Neutral || cls == CharClass::Joiner) {
            if (!havePending) {
                pendingBegin = start;
                havePending = true;
            }
            if (cls == CharClass::Joiner) {
                if (!haveJoiners) joinersBegin = start;
                haveJoiners = true;
            } else {
                // A neutral after a joiner ends the trailing stretch, so joinersBegin only ever
                // marks joiners that directly precede the next strong character.
                haveJoiners = false;
            }
            continue;
        }
        const FontScript script = cls == CharClass::Devanagari ? FontScript::Devanagari : FontScript::Latin;
        if (havePending) {
            if (runs.empty()) {
                append(script, pendingBegin, start);
            } else if (haveJoiners && script == FontScript::Devanagari) {
                // Joiners shape the letter after them, so they leave the previous run. For 'a',
                // space, ZWJ, U+0915 the runs are Latin [0,2) and Devanagari [2,8).
                append(runs.back().script, pendingBegin, joinersBegin);
                append(script, joinersBegin, start);
            } else {
                append(runs.back().script, pendingBegin, start);
            }
            havePending = false;
            haveJoiners = false;
        }
        append(script, start, pos);
    }
    if (havePending) {
        if (runs.empty()) {
            // No strong character was seen: joiners alone need the Devanagari font, anything else,
            // such as "12", is Latin.
            const bool allJoiners = haveJoiners && joinersBegin == pendingBegin;
            append(allJoiners ? FontScript::Devanagari : FontScript::Latin, pendingBegin, text.size());
        } else {
            append(runs.back().script, pendingBegin, text.size());
        }
    }
    return runs;
}

} // namespace eng
