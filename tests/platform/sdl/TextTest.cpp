#include "platform/sdl/RichText.hpp"
#include "platform/sdl/SdlOffscreen.hpp"
#include "platform/sdl/TextRuns.hpp"

#include "SdlTestSupport.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

// Runs as (script, text) pairs, easier to read in a failure than byte offsets.
std::vector<std::pair<FontScript, std::string>> Pieces(const std::string& text) {
    std::vector<std::pair<FontScript, std::string>> out;
    for (const TextRun& r : SplitTextRuns(text))
        out.emplace_back(r.script, text.substr(r.begin, r.end - r.begin));
    return out;
}

constexpr FontScript L = FontScript::Latin;
constexpr FontScript D = FontScript::Devanagari;

} // namespace

TEST(TextRuns, SplitsMixedScriptsByFont) {
    struct Case {
        std::string text;
        std::vector<std::pair<FontScript, std::string>> runs;
    };
    const std::vector<Case> cases = {
        {"Level 12: Gold!", {{L, "Level 12: Gold!"}}},
        {"Уровень 5, золото", {{L, "Уровень 5, золото"}}},
        {"स्तर बढ़ाओ।", {{D, "स्तर बढ़ाओ।"}}},
        // Digits and spaces stay in the run they are in; a script change starts a new run.
        {"स्तर 12 Gold", {{D, "स्तर 12 "}, {L, "Gold"}}},
        {"Gold 12 स्तर", {{L, "Gold 12 "}, {D, "स्तर"}}},
        // Leading neutrals join the first real run.
        {"12 सोना", {{D, "12 सोना"}}},
        // A joiner at the boundary belongs to the Devanagari side.
        {"a\u200Dक", {{L, "a"}, {D, "\u200Dक"}}},
        // '$' is missing from the Devanagari font, so it forces a Latin run.
        {"सोना $5", {{D, "सोना "}, {L, "$5"}}},
        {"123", {{L, "123"}}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pieces(c.text), c.runs) << c.text;
}

TEST(TextRuns, MalformedUtf8StaysCoveredAndInBounds) {
    const std::string bad = "ab\xC3\x28\xE0\xA4"
                            "c\xFF";
    const auto runs = SplitTextRuns(bad);
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.front().begin, 0u);
    EXPECT_EQ(runs.back().end, bad.size());
    for (std::size_t i = 1; i < runs.size(); ++i)
        EXPECT_EQ(runs[i].begin, runs[i - 1].end);

    std::size_t pos = 0;
    EXPECT_EQ(DecodeUtf8("\xE0\xA4", pos), U'\uFFFD'); // truncated sequence
    EXPECT_EQ(pos, 1u);
    pos = 0;
    EXPECT_EQ(DecodeUtf8("\xC0\xAF", pos), U'\uFFFD'); // overlong '/'
    pos = 0;
    EXPECT_EQ(DecodeUtf8("\xE0\xA4\x95", pos), U'\u0915');
    EXPECT_EQ(pos, 3u);
}

TEST(RichText, ReadsBoldAndColourTagsAndKeepsUnknownOnes) {
    const StyledText t =
        ParseRichText("a<b>B</b><color = yellow>Y</color><color=#00ff0080>G</color><x>", true, false);
    EXPECT_EQ(t.plain, "aBYG<x>");
    EXPECT_FALSE(t.bold(0));
    EXPECT_TRUE(t.bold(1));
    EXPECT_FALSE(t.bold(2));
    ASSERT_EQ(t.colours.size(), 2u);
    EXPECT_EQ(t.colours[t.colourIndex(2) - 1], (StyledText::Rgba{255, 255, 0, 255}));
    EXPECT_EQ(t.colours[t.colourIndex(3) - 1], (StyledText::Rgba{0, 255, 0, 128}));
    EXPECT_EQ(t.colourIndex(4), 0);

    EXPECT_EQ(ParseRichText("<b>x</b>", false, false).plain, "<b>x</b>");
    EXPECT_EQ(ParseRichText("<color=nonsense>x", true, false).plain, "<color=nonsense>x");
    EXPECT_EQ(ParseRichText("unclosed <b", true, false).plain, "unclosed <b");
}

class TextRendering : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { UseDummySdlDrivers(); }
    SdlOffscreen screen{540, 960};
    SdlTextRenderer& text() { return screen.renderer().text(); }
};

TEST_F(TextRendering, WrapsAtWordsWithinTheWidth) {
    ASSERT_TRUE(screen.ok()) << screen.error();
    const int word = text().MeasureLine("gold", 20, false);
    const int two = text().MeasureLine("gold gold", 20, false);
    ASSERT_GT(word, 0);
    const TextLayout lay = text().Layout("gold gold gold\ngold", 20, false, two);
    ASSERT_EQ(lay.lines.size(), 3u);
    EXPECT_LE(lay.lines[0].width, two);
    EXPECT_EQ(lay.lines[1].width, word);
    EXPECT_EQ(lay.height, 3 * lay.lineHeight);

    // A word wider than the width keeps its own line instead of disappearing.
    const TextLayout narrow = text().Layout("extraordinary gold", 20, false, word / 2);
    ASSERT_EQ(narrow.lines.size(), 2u);
    EXPECT_GT(narrow.width, word / 2);
    EXPECT_EQ(text().Layout("", 20, false, 100).width, 0);
}

TEST_F(TextRendering, HindiIsShaped) {
    // With shaping the conjunct क्ष and the vowel sign form one cluster; without it the virama shows and
    // the line is wider.
    auto plainFonts = std::make_shared<SdlFontManager>(SdlFontManager::kDefaultFontDir, false);
    SdlOffscreen unshaped(64, 64, plainFonts);
    ASSERT_TRUE(unshaped.ok());
    const int shaped = text().MeasureLine("क्षि", 40, false);
    const int raw = unshaped.renderer().text().MeasureLine("क्षि", 40, false);
    ASSERT_GT(shaped, 0);
    EXPECT_NE(shaped, raw);
    EXPECT_LT(shaped, raw);
}

TEST_F(TextRendering, CachesBlocksAndEvictsTheLeastRecentlyUsed) {
    SdlFontManager fonts;
    SdlTextRenderer small(screen.renderer().sdl(), fonts, 2);
    const TextStyle style{};
    small.Render("A", style);
    small.Render("B", style);
    small.Render("A", style); // hit, A becomes most recent
    EXPECT_EQ(small.cacheMisses(), 2u);
    small.Render("C", style); // evicts B
    EXPECT_EQ(small.cacheSize(), 2u);
    small.Render("A", style);
    EXPECT_EQ(small.cacheMisses(), 3u);
    small.Render("B", style);
    EXPECT_EQ(small.cacheMisses(), 4u);
    // A different size or wrap width is a different block.
    small.Render("B", TextStyle{30, false, 0, HAlign::Left, false});
    EXPECT_EQ(small.cacheMisses(), 5u);
}
