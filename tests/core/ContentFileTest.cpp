/*
 * Checks how content files are read and how their errors point back into the text. ReadContentFile
 * must return bytes unchanged, ParseContentJson must turn a syntax error into a ContentError with
 * a byte offset, line and column, and ContentLine must turn a JSON pointer into a line number,
 * which also appears in the range errors of ContentReader.
 */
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
    // A CR LF pair and a two-byte UTF-8 letter: reading in text mode or re-encoding could change
    // these bytes.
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

// Errors point at the line of the field they name; a missing member at the object it is missing from.
TEST(ContentFile, ALineIsFoundForEveryPointer) {
    const std::string text = "{\n"
                             " \"a\": [\n"
                             "  {\"x\": 1},\n"
                             "  {\n"
                             "   \"x\": 2, \"a/b\": 3\n"
                             "  }\n"
                             " ],\n"
                             " \"c\": \"d\"\n"
                             "}";
    const std::vector<std::pair<std::string, std::size_t>> cases = {
        {"", 1},          {"/a", 2},     {"/a/0", 3}, {"/a/0/x", 3}, {"/a/1", 4}, {"/a/1/x", 5},
        {"/a/1/a~1b", 5}, {"/a/1/y", 4}, {"/a/7", 2}, {"/c", 8},     {"/zz", 1},  {"byte 12", 1},
    };
    for (const auto& [pointer, line] : cases)
        EXPECT_EQ(ContentLine(text, pointer), line) << pointer;
    EXPECT_EQ(ContentLine("{\"a\": ", "/a"), 0u); // not JSON: no line rather than a wrong one

    ContentReader r("t.json");
    const nlohmann::json doc = r.Parse(text);
    try {
        r.Int(doc["a"][1], "/a/1", "x", 5, 9);
        ADD_FAILURE() << "out of range accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.line(), 5u);
        EXPECT_STREQ(e.what(), "t.json:5: /a/1/x: 2 is outside 5..9");
    }
}

} // namespace
