/*
 * Checks that the shipped achievements load as 61 entries, then feeds the parser generated
 * documents with one defect each and expects an error naming the field and line.
 */
#include "services/AchievementContent.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

using nlohmann::json;

namespace {

// The order matters: the test drops position 3 to take away the Hindi text.
json Names(const std::string& en) {
    return json::array({"ру " + en, en, "ук " + en, "हि " + en});
}

json Achievements(int n) {
    json a = json::array();
    for (int i = 0; i < n; ++i) {
        char id[32];
        // Zero padding keeps the identifiers equally long and distinct: 4 gives
        // tapforge_ach_00004.
        std::snprintf(id, sizeof id, "tapforge_ach_%05d", i);
        a.push_back({{"index", i}, {"id", id}, {"title", Names("t")}, {"description", Names("d")}});
    }
    return {{"achievements", a}};
}

} // namespace

TEST(AchievementContent, OneDistinctIdentifierPerIndex) {
    auto shipped = AchievementContent::Load(std::filesystem::path(TAPFORGE_ASSET_DIR) / "achievements.json");
    ASSERT_EQ(shipped.size(), 61u);
    EXPECT_EQ(shipped[60].index, 60);

    // The unbroken document must parse, so each rejection below comes from its one defect.
    EXPECT_EQ(AchievementContent::Parse("a.json", Achievements(61).dump()).size(), 61u);
    struct Case {
        const char* what;
        json doc;
        const char* field;
    };
    json shortId = Achievements(61), twice = Achievements(61), noHindi = Achievements(61);
    shortId["achievements"][4]["id"] = "ach_4";
    // Entry 9 repeats the identifier of entry 8, and the error is expected at the later one.
    twice["achievements"][9]["id"] = twice["achievements"][8]["id"];
    noHindi["achievements"][30]["description"].erase(3);
    const std::vector<Case> cases = {
        {"one missing", Achievements(60), "/achievements"},
        {"short identifier", shortId, "/achievements/4/id"},
        {"identifier twice", twice, "/achievements/9/id"},
        {"description without Hindi", noHindi, "/achievements/30/description"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = c.doc.dump(1);
        try {
            AchievementContent::Parse("a.json", text);
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.field(), c.field) << e.what();
            EXPECT_EQ(e.line(), ContentLine(text, c.field)) << e.what();
        }
    }
}
