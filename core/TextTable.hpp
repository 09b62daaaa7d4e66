#pragma once
// The line format of the game's number tables (the level balance table, the helpers' table): rows end
// in a line feed, fields are separated by ';'. Text after the last line feed is not read. The reader
// splits the text, keeps to the row limit and reports every problem as "SOURCE line N (ROW n): ...",
// so each table only says what its fields mean.
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TextTable {
  public:
    // rowName names a row in messages ("level", "row"); maxRows lines are read, later ones are reported.
    TextTable(std::string_view source, std::string_view rowName, std::size_t maxRows, std::size_t fields);

    using RowReader = std::function<void(std::size_t row, std::span<const std::string_view> fields)>;

    // Calls read for every complete line within the limit, with its fields (at most the expected
    // count; a short line has fewer and is reported). Returns the problems found, the reader's own
    // (through Bad) included, in the order of the text.
    std::vector<std::string> Read(std::string_view text, const RowReader& read);

    // Reports field number `shown` of `row`: "SOURCE line N (ROW n), field F: "TEXT" PROBLEM".
    void Bad(std::size_t row, std::size_t shown, std::string_view field, std::string_view problem);

    // Loads the text resource `name` into a table through load (which returns its problems) and logs
    // them as warnings; a missing resource is an error in the log, since every figure then stays 0.
    static void LoadResource(const char* name,
                             const std::function<std::vector<std::string>(std::string_view)>& load);

  private:
    std::string Where(std::size_t row) const;

    std::string source_;
    std::string rowName_;
    std::size_t maxRows_;
    std::size_t fields_;
    std::vector<std::string> warnings_;
};
