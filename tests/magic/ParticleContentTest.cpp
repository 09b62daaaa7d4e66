// The particle emitters' file: the shipped one loads with its icons, and every problem names the file, the
// line and the field.

#include "magic/ParticleContent.hpp"
#include "core/ContentFile.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

const std::filesystem::path kIcons = std::filesystem::path(TAPFORGE_ASSET_DIR) / "icons";

TEST(ParticleContent, TheShippedEmittersLoadWithTheirIcons) {
    const ParticleContent c = ParticleContent::Load(ParticleContent::DefaultFile(), kIcons);
    const eng::ParticleEmitter* rain = c.Find("rain");
    ASSERT_NE(rain, nullptr);
    EXPECT_EQ(rain->sprite, "drop");
    EXPECT_GT(rain->rate, 0.0f);
    EXPECT_LE(rain->lifeMin, rain->lifeMax);
    EXPECT_EQ(c.Find("no_such"), nullptr);
}

// Parses the untouched text first, so that an error in a case below comes from the one value it
// changes.
TEST(ParticleContent, ProblemsNameTheFileTheLineAndTheField) {
    const std::string text = R"({
  "emitters": {
    "spark": {"sprite": "ui/circle", "burst": 4,
              "life": [0.2, 0.4], "size": [10, 2],
              "colorStart": "#ffffffff", "colorEnd": "#ffffff00"}
  }
})";
    ASSERT_NO_THROW((void)ParticleContent::Parse("particles.json", text, kIcons));
    struct Case {
        std::string pointer;
        nlohmann::json value;
        std::string field;
    };
    // The reported field can differ from the changed one: life [0.0, 0.1] names element 0, while
    // the reversed [0.5, 0.1] names the whole range. As spark has no rate, burst 0 is reported
    // against the emitter itself.
    const std::vector<Case> cases{
        {"/emitters/spark/sprite", "no-such-icon", "/emitters/spark/sprite"},
        {"/emitters/spark/sprite", "../secret", "/emitters/spark/sprite"},
        {"/emitters/spark/life", {0.5, 0.1}, "/emitters/spark/life"},
        {"/emitters/spark/life", {0.0, 0.1}, "/emitters/spark/life/0"},
        {"/emitters/spark/life", 1, "/emitters/spark/life"},
        {"/emitters/spark/burst", 0, "/emitters/spark"},
        {"/emitters/spark/max", 0, "/emitters/spark/max"},
        {"/emitters/spark/rate", -1, "/emitters/spark/rate"},
        {"/emitters/spark/colorEnd", "white", "/emitters/spark/colorEnd"},
        {"/emitters/spark/size", {0, 0}, "/emitters/spark/size"},
        {"/emitters/spark/sped", {1, 2}, "/emitters/spark/sped"}, // a typo is not a field
        {"/emitters/Spark", {{"sprite", "ui/circle"}}, "/emitters/Spark"},
        {"/emitters", nlohmann::json::object(), "/emitters"},
    };
    for (const Case& c : cases) {
        nlohmann::json doc = nlohmann::json::parse(text);
        // Writing through a pointer creates a member that is not there yet, which is how max,
        // rate, sped and Spark get into the document.
        doc[nlohmann::json::json_pointer(c.pointer)] = c.value;
        try {
            (void)ParticleContent::Parse("particles.json", doc.dump(2), kIcons);
            ADD_FAILURE() << c.pointer << " was accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "particles.json");
            EXPECT_EQ(e.field(), c.field) << e.what();
            // dump(2) lays the document out anew with sorted keys, so the line belongs to that
            // text, not to the literal above; any line above 0 will do.
            EXPECT_GT(e.line(), 0u) << e.what();
        }
    }
    // Cut-off JSON has to surface as ContentError too, not as the JSON library's own exception.
    EXPECT_THROW((void)ParticleContent::Parse("particles.json", "{\"emitters\": {"), ContentError);
}

} // namespace
