#include "core/ContentFile.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {

TEST(ContentFile, SyntaxErrorNamesByteOffsetAndLine) {
    try {
        ParseContentJson("table.json", "{\n  \"a\": 1,\n  \"b\": ]\n}");
        ADD_FAILURE() << "broken JSON was accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "table.json");
        EXPECT_EQ(e.field(), "byte 20");
        const std::string what = e.what();
        EXPECT_NE(what.find("not valid JSON: line 3, column 8"), std::string::npos) << what;
        EXPECT_EQ(what.find("json.exception"), std::string::npos) << what;
    }
}

TEST(ContentFile, ReadsBytesAsStoredAndNamesAMissingFile) {
    const auto dir = std::filesystem::temp_directory_path() / "tapforge-content-file-test";
    std::filesystem::create_directories(dir);
    const std::string bytes = "{\"x\":\r\n\"\xD0\x96\"}";
    std::ofstream(dir / "t.json", std::ios::binary) << bytes;
    EXPECT_EQ(ReadContentFile(dir / "t.json"), bytes);
    try {
        ReadContentFile(dir / "absent.json");
        ADD_FAILURE() << "a missing file was read";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), (dir / "absent.json").string());
        EXPECT_NE(std::string(e.what()).find("cannot be read"), std::string::npos) << e.what();
    }
    std::filesystem::remove_all(dir);
}

} // namespace
