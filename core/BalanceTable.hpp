#pragma once
// The level balance table: every number that scales with progress, one line per level.
//
// Line format (read by core/TextTable): fields separated by ';', lines by a line feed; the text after the
// last line feed is not read. Field 0 is a label. Fields 1-7 and 10 are amounts of any length, fields 8 and 9
// 32-bit ints (read only for the first 30 lines). Blanks and a carriage return around a number are fine.
#include "core/BigAmount.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class BalanceTable {
  public:
    static constexpr std::size_t kLevels = 1002;
    static constexpr std::size_t kCritLevels = 30;
    static constexpr std::size_t kFields = 11;
    static constexpr const char* kResourceName = "Delvorian160421";

    BalanceTable();

    // Fills the arrays from the text. Whatever can be read is kept; every entry that cannot stays 0.
    // Returns one message per problem, naming the line (1-based, with its level) and field.
    std::vector<std::string> Load(std::string_view text, std::string_view source = kResourceName);

    std::vector<BigAmount> expForLevel;
    std::vector<BigAmount> hpForLevel;
    std::vector<BigAmount> damageForLevel;
    std::vector<BigAmount> mobHealthForLevel;
    std::vector<BigAmount> mobDamageForLevel;
    std::vector<BigAmount> mobExpForLevel;
    std::vector<BigAmount> mobGoldForLevel;
    std::vector<std::int32_t> critChanceForLevel;
    std::vector<std::int32_t> critMultForLevel;
    std::vector<BigAmount> playerPassiveHpForLevel;
};
