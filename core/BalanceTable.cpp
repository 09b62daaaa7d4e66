/*
 * Loading resets every array to its fixed size filled with zeros, then TextTable walks the text
 * and hands each line's fields to a callback that stores them by line and column. A field that
 * does not parse is reported through the table and reads as 0, while the other fields of that line
 * are still stored.
 */
#include "core/BalanceTable.hpp"

#include "core/TextTable.hpp"

#include <array>
#include <charconv>
#include <limits>

BalanceTable::BalanceTable()
    : expForLevel(kLevels), hpForLevel(kLevels), damageForLevel(kLevels), mobHealthForLevel(kLevels),
      mobDamageForLevel(kLevels), mobExpForLevel(kLevels), mobGoldForLevel(kLevels),
      critChanceForLevel(kCritLevels, 0), critMultForLevel(kCritLevels, 0), playerPassiveHpForLevel(kLevels) {
}

std::vector<std::string> BalanceTable::Load(std::string_view text, std::string_view source) {
    *this = BalanceTable(); // entries the text does not fill are 0, also on a reload
    // Amount columns in field order 1..7, then field 10.
    const std::array<std::vector<BigAmount>*, 8> amounts{
        &expForLevel,       &hpForLevel,     &damageForLevel,  &mobHealthForLevel,
        &mobDamageForLevel, &mobExpForLevel, &mobGoldForLevel, &playerPassiveHpForLevel};
    TextTable table(source, "level", kLevels, kFields);
    return table.Read(text, [&](std::size_t line, std::span<const std::string_view> fields) {
        for (std::size_t f = 1; f < fields.size(); ++f) {
            if (f == 8 || f == 9) {
                if (line >= kCritLevels) continue; // only the first 30 levels have critical values
                // The range is tested on the big value before narrowing, since a cast alone would
                // turn 4294967297 into 1.
                auto v = BigAmount::TryParse(fields[f]);
                const bool fits = v && *v >= std::numeric_limits<std::int32_t>::min() &&
                                  *v <= std::numeric_limits<std::int32_t>::max();
                auto& column = f == 8 ? critChanceForLevel : critMultForLevel;
                column[line] = fits ? static_cast<std::int32_t>(v->mpz().get_si()) : 0;
                if (!fits) table.Bad(line, f, fields[f], "is not a 32-bit integer; 0 used");
                continue;
            }
            // Field 10 sits right behind field 7 in the array: field 4 uses index 3
            // (mobHealthForLevel), field 10 uses index 7.
            auto& column = *amounts[f == 10 ? 7 : f - 1];
            if (auto v = BigAmount::TryParse(fields[f]))
                column[line] = std::move(*v);
            else
                table.Bad(line, f, fields[f], "is not a number; 0 used");
        }
    });
}
