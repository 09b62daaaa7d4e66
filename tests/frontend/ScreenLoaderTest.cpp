// Screen files: what a good one builds, and that every kind of mistake names its file, line and node.

#include "frontend/ScreenLoader.hpp"
#include "frontend/Localization.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "tests/platform/services/TempDir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Gives each test its own folder with a small kit of colours, styles and templates, one icon and
// one caption, so the expected messages don't depend on the shipped files. Member order matters:
// dir_ is initialised from tmp_, so tmp_ has to be declared first.
class ScreenLoaderTest : public ::testing::Test {
  protected:
    ScreenLoaderTest() {
        fs::create_directories(dir_ / "ui");
        fs::create_directories(dir_ / "icons");
        // An icon goes by its file name without the extension: this makes "coins" known and leaves
        // "coin" and "gems" as mistakes for the tests.
        std::ofstream(dir_ / "icons" / "coins.svg") << "<svg/>";
        // The template shows both kinds of parameter: icon is null and must be given by the user
        // of the template, while tint falls back to "gold". A "$" reference may be a whole value
        // or part of one, as in the name "Icon$tint". Children of an instance go into the slot,
        // Face.
        std::ofstream(dir_ / "ui" / "kit.json") << R"({
  "colors": {"gold": [1, 0.5, 0], "ink": [0, 0, 0, 0.5]},
  "styles": {"label": {"size": 30, "color": "ink", "align": "middle_left", "bold": true}},
  "templates": {
    "plate": {"params": {"icon": null, "tint": "gold"}, "slot": "Face",
              "node": {"name": "Plate", "tint": "$tint", "button": {"target": "Face"}, "children": [
                {"name": "Icon$tint", "anchor": [0, 0.5], "size": [40, 40], "offset": [8, 0], "icon": "$icon"},
                {"name": "Face", "stretch": [4, 4, 4, 4], "tint": "ink"}
              ]}}
  }
})";
        // The one caption key the loader knows here; any other, such as "bye" below, is a mistake.
        strings_.AddFile("test.json", R"({"hello": ["Привет", "Hello", "Привіт", "नमस्ते"]})");
    }

    ScreenLoader Loader() { return ScreenLoader(strings_, dir_ / "ui", dir_ / "icons"); }

    TempDir tmp_{"tf-screens"};
    const fs::path dir_ = tmp_.path();
    StringTable strings_;
    eng::HeadlessEngine he_;
};

TEST_F(ScreenLoaderTest, BuildsNodesTemplatesAndCaptions) {
    const ScreenLoader loader = Loader();
    const Screen s = loader.BuildText("t.json", R"({"nodes": [
  {"name": "Top", "canvas": 3, "children": [
    {"name": "Greeting", "anchor": [0.5, 0], "pivot": [0, 0], "offset": [10, 20], "size": [400, 80],
     "caption": "hello", "style": "label", "tint": [0, 1, 0]},
    {"use": "plate", "name": "Buy", "anchor": [1, 1], "size": [200, 100], "offset": [-10, -10], "active": false,
     "with": {"icon": "coins"}, "children": [
      {"name": "Price", "stretch": 0, "text": "5", "style": "label"}
    ]}
  ]}
]})");
    ASSERT_EQ(s.roots().size(), 1u);
    // The number given as "canvas" becomes the sorting order.
    EXPECT_EQ(s.Get<eng::Canvas>("Top")->sortingOrder, 3);

    const auto* greeting = s.Get<eng::RectTransform>("Top/Greeting");
    // The screen is 1080 wide, so the anchor is at 0.5 * 1080 = 540, and the offset of 10 gives
    // 550.
    EXPECT_EQ(greeting->WorldRect().x, 550.0f); // the pivot (its top-left) at the anchor, moved by the offset
    EXPECT_EQ(greeting->WorldRect().y, 20.0f);
    const auto* text = s.Get<eng::Text>("Top/Greeting");
    EXPECT_EQ(text->fontSize, 30);
    EXPECT_TRUE(text->bold);
    EXPECT_EQ(text->color, (eng::Color{0, 1, 0, 1})); // the node's tint over the style's colour
    const auto* loc = s.Get<Localization>("Top/Greeting");
    // The node receives the text in all four languages, not just the current one, so it can follow
    // a later change of language.
    EXPECT_EQ(loc->localization[3], "नमस्ते");

    eng::GameObject* buy = s.Node("Top/Buy");
    EXPECT_FALSE(buy->activeSelf());
    // The instance gives no tint, so the default "gold" applies; a colour of three numbers gets
    // alpha 1.
    EXPECT_EQ(buy->GetComponent<eng::Image>()->color, (eng::Color{1, 0.5f, 0, 1}));
    // No pivot is given, and the right edge rather than the left ends up at the anchor, moved by
    // the offset: 1080 - 10 = 1070, less the width of 200 is 870.
    EXPECT_EQ(buy->GetComponent<eng::RectTransform>()->WorldRect().x, 1080.0f - 10 - 200);
    // The button's target is given by name in the template and resolved to the Face of this
    // instance.
    EXPECT_EQ(buy->GetComponent<eng::Button>()->targetGraphic.get(), s.Get<eng::Image>("Top/Buy/Face"));
    // The parameter went into a name and a sprite; the instance's children went into the slot.
    EXPECT_EQ(s.Get<eng::Image>("Top/Buy/Icongold")->sprite, "coins");
    EXPECT_TRUE(s.Get<eng::Image>("Top/Buy/Icongold")->preserveAspect);
    EXPECT_EQ(s.Get<eng::Text>("Top/Buy/Face/Price")->text, "5");
    // Two ways to look up a path: TryNode answers null for a missing node, Node throws.
    EXPECT_EQ(s.TryNode("Top/Nothing"), nullptr);
    EXPECT_THROW(s.Node("Top/Nothing"), std::out_of_range);
}

// Each case puts one mistake after a valid node and expects the full message, the line number and
// an unchanged object count. A loader that created nodes while still checking the file would leave
// the valid one behind.
TEST_F(ScreenLoaderTest, MistakesNameFileLineAndNodeAndBuildNothing) {
    const ScreenLoader loader = Loader();
    struct Case {
        const char* body; // the second line of the file's node list
        const char* expected;
    };
    // The cases cover unknown names, missing or unknown fields, values out of range and references
    // to nodes that are absent or of the wrong kind. For a mistake that surfaces inside a
    // template, the message gives the path of the inner node (A/Icongold) and the template's name,
    // but the line is still that of the node using it.
    const Case cases[] = {
        {R"({"use": "plaque", "name": "A", "with": {}})", "t.json:3: A: unknown template \"plaque\""},
        {R"({"name": "A", "anchor": [0, 0], "size": [1, 1], "text": "x", "style": "huge"})",
         "t.json:3: A: unknown style \"huge\""},
        {R"({"name": "A", "anchor": [0, 0], "size": [1, 1], "caption": "bye", "style": "label"})",
         "t.json:3: A: caption key \"bye\" is not in the string table"},
        {R"({"name": "A", "anchor": [0, 0], "size": [1, 1], "icon": "coin"})",
         "t.json:3: A: unknown icon \"coin\""},
        {R"({"use": "plate", "name": "A", "anchor": [0, 0], "size": [1, 1], "with": {"icon": "gems"}})",
         "t.json:3: A/Icongold: unknown icon \"gems\" (in template plate)"},
        {R"({"use": "plate", "name": "A", "anchor": [0, 0], "size": [1, 1]})",
         "t.json:3: A: template plate needs icon"},
        {R"({"use": "plate", "name": "A", "with": {"icon": "coins", "size": 3}})",
         "t.json:3: A: template plate has no parameter size"},
        {R"({"name": "A", "anchor": [0, 0], "size": [1, 1], "tint": "rose"})",
         "t.json:3: A: unknown colour \"rose\""},
        {R"({"name": "A", "anchor": [0, 0], "size": [1, 1], "colour": "gold"})",
         "t.json:3: A: unknown field \"colour\""},
        {R"({"name": "A"})", "t.json:3: A: a node needs anchor and size, or stretch"},
        {R"({"name": "A", "stretch": 0, "scene": 2.5})", "t.json:3: A: scene is a scene index, 0 to 99"},
        {R"({"name": "A", "stretch": 0, "scene": -1})", "t.json:3: A: scene is a scene index, 0 to 99"},
        {R"({"name": "A", "stretch": 0, "row": {"spacing": 4}})",
         "t.json:3: A: a row names the \"cell\" size of its children"},
        {R"({"name": "A", "stretch": 0, "row": {"cell": [0, 10]}})", "t.json:3: A: a row's cell has a size"},
        {R"({"name": "A", "stretch": 0, "row": {"cell": [10, 10], "gap": 4}})",
         "t.json:3: A: unknown row field \"gap\""},
        {R"({"name": "A", "stretch": 0, "slider": {"fill": "F", "handle": "H"}, "children": [{"name": "F", "stretch": 0}]})",
         "t.json:3: A: the slider's handle H is not a child node"},
        {R"({"name": "A", "stretch": 0, "slider": {"fill": "F", "knob": "F"}, "children": [{"name": "F", "stretch": 0}]})",
         "t.json:3: A: unknown slider field \"knob\""},
        {R"({"name": "A", "stretch": 0, "back": "F", "children": [{"name": "F", "stretch": 0}]})",
         "t.json:3: A: \"back\" names F, which is not a button below it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // Counted anew for each case, so one failing case doesn't make the following ones fail as
        // well.
        const std::size_t before = he_.engine().objectCount();
        const std::string file =
            std::string("{\"nodes\": [\n  {\"name\": \"Ok\", \"stretch\": 0},\n  ") + c.body + "\n]}";
        try {
            loader.BuildText("t.json", file);
            // Reached when nothing was thrown; it records the failure and lets the remaining cases
            // run.
            ADD_FAILURE() << "built a bad file";
        } catch (const ScreenError& e) {
            EXPECT_EQ(std::string(e.what()), c.expected);
            EXPECT_EQ(e.line(), 3u);
        }
        EXPECT_EQ(he_.engine().objectCount(), before) << "a bad file built some of its nodes";
    }
    // A syntax error names its line too.
    try {
        // The value after "name" is missing on the second line. Just the line is looked for in the
        // message, so the rest of its wording may vary.
        loader.BuildText("t.json", "{\"nodes\": [\n  {\"name\": }\n]}");
        ADD_FAILURE();
    } catch (const ScreenError& e) {
        EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
    }
}

TEST_F(ScreenLoaderTest, PiecesAreReadOnceAndBuiltAsOftenAsSpawned) {
    std::ofstream(dir_ / "ui" / "pieces.json") << R"({"nodes": [
  {"name": "Spark", "anchor": [0, 0], "size": [100, 100], "offset": [200, 300], "scale": 1.5, "icon": "coins"}
]})";
    const ScreenLoader loader = Loader();
    // The file is read here, once; the Build calls below work from what was read.
    const auto pieces = loader.Pieces("pieces");
    fs::remove(dir_ / "ui" / "pieces.json"); // what was read stays usable
    eng::GameObject* layer = eng::GameObject::Create("Layer");
    // The layer starts at (0, 0) with scale 1, so the offset and scale of a piece can be read
    // directly from its world rectangle.
    layer->AddComponent<eng::RectTransform>()->Place({0, 0}, {1080, 1920});
    eng::GameObject* a = pieces->Build("Spark", layer);
    eng::GameObject* b = pieces->Build("Spark", layer);
    // Two calls give two separate objects, both children of the layer.
    EXPECT_NE(a, b);
    EXPECT_EQ(layer->childCount(), 2u);
    // Scaled about its pivot, its top-left corner: 150 wide from (200, 300).
    const eng::UiRect r = a->GetComponent<eng::RectTransform>()->WorldRect();
    // Scaling leaves the pivot in place, so x stays at 200 while the width becomes 100 * 1.5 =
    // 150.
    EXPECT_EQ(r.x, 200.0f);
    EXPECT_EQ(r.w, 150.0f);
    // A piece name that the file doesn't contain throws, in the same way as Screen::Node does for
    // a path.
    EXPECT_THROW(pieces->Build("Smoke", layer), std::out_of_range);
}

TEST_F(ScreenLoaderTest, TheShippedScreensLoad) {
    const StringTable shipped = StringTable::LoadDefault();
    const ScreenLoader loader(shipped);
    // Without any names the loop below would pass having checked nothing.
    ASSERT_FALSE(loader.ScreenNames().empty());
    // EXPECT rather than ASSERT, so one run reports every broken screen by name.
    for (const std::string& name : loader.ScreenNames())
        EXPECT_NO_THROW(loader.Check(name)) << name;
}

} // namespace
