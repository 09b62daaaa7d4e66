#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace eng {

// Which of our fonts draws a piece of text. NotoSans covers Latin and Cyrillic; Devanagari needs its own
// font, and the text library has no fallback between fonts, so mixed text is drawn run by run.
enum class FontScript { Latin, Devanagari };

// A byte range [begin, end) of UTF-8 text drawn with one font.
struct TextRun {
    FontScript script;
    std::size_t begin;
    std::size_t end;

    bool operator==(const TextRun&) const = default;
};

// Decodes one code point at text[pos]; malformed bytes decode as U+FFFD and advance by one byte.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);

// Splits text into runs by font. Devanagari letters, marks, dandas, Vedic extensions and the joiners
// (ZWJ, ZWNJ) go with Devanagari; digits, spaces and the punctuation both fonts carry are neutral and stay
// with the run around them (leading neutrals join the first run); everything else is Latin.
std::vector<TextRun> SplitTextRuns(std::string_view text);

} // namespace eng
