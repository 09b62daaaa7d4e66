#include "core/BalanceTable.hpp"

#include <array>
#include <charconv>
#include <limits>

namespace {

std::string Where(std::string_view source, std::size_t line) {
    return std::string(source) + " line " + std::to_string(line + 1) + " (level " + std::to_string(line) +
           ")";
}

// Shown text of a bad field, cut short so one broken line cannot flood the log.
std::string Quote(std::string_view field) {
    std::string out;
    for (char c : field.substr(0, 40)) {
        if (c == '\r')
            out += "\\r";
        else if (static_cast<unsigned char>(c) < 0x20)
            out += '?';
        else
            out += c;
    }
    if (field.size() > 40) out += "...";
    return "\"" + out + "\"";
}

} // namespace

BalanceTable::BalanceTable()
    : expForLevel(kLevels), hpForLevel(kLevels), damageForLevel(kLevels), mobHealthForLevel(kLevels),
      mobDamageForLevel(kLevels), mobExpForLevel(kLevels), mobGoldForLevel(kLevels),
      critChanceForLevel(kCritLevels, 0), critMultForLevel(kCritLevels, 0), playerPassiveHpForLevel(kLevels) {
}

std::vector<std::string> BalanceTable::Load(std::string_view text, std::string_view source) {
    *this = BalanceTable(); // entries the text does not fill are 0, also on a reload
    std::vector<std::string> warnings;
    // Amount columns in field order 1..7, then field 10.
    const std::array<std::vector<BigAmount>*, 8> amounts{
        &expForLevel,       &hpForLevel,     &damageForLevel,  &mobHealthForLevel,
        &mobDamageForLevel, &mobExpForLevel, &mobGoldForLevel, &playerPassiveHpForLevel};
    std::size_t line = 0;
    std::size_t pos = 0;
    for (;; ++line) {
        const std::size_t lf = text.find('\n', pos);
        if (lf == std::string_view::npos) break;
        const std::string_view row = text.substr(pos, lf - pos);
        pos = lf + 1;
        if (line >= kLevels) {
            warnings.push_back(Where(source, line) + ": more than " + std::to_string(kLevels) +
                               " levels, line ignored");
            continue;
        }

        std::array<std::string_view, kFields> fields{};
        std::size_t count = 0;
        for (std::size_t b = 0;;) {
            const std::size_t semi = row.find(';', b);
            if (count < kFields)
                fields[count] = row.substr(b, semi == std::string_view::npos ? row.npos : semi - b);
            ++count;
            if (semi == std::string_view::npos) break;
            b = semi + 1;
        }
        if (count < kFields)
            warnings.push_back(Where(source, line) + ": " + std::to_string(count) + " fields, expected " +
                               std::to_string(kFields) + "; missing ones stay 0");

        auto bad = [&](std::size_t f, const char* what) {
            warnings.push_back(Where(source, line) + ", field " + std::to_string(f) + ": " +
                               Quote(fields[f]) + " is not " + what + "; 0 used");
        };
        for (std::size_t f = 1; f < kFields && f < count; ++f) {
            if (f == 8 || f == 9) {
                if (line >= kCritLevels) continue; // only the first 30 levels have critical values
                auto v = BigAmount::TryParse(fields[f]);
                const bool fits = v && *v >= std::numeric_limits<std::int32_t>::min() &&
                                  *v <= std::numeric_limits<std::int32_t>::max();
                auto& column = f == 8 ? critChanceForLevel : critMultForLevel;
                column[line] = fits ? static_cast<std::int32_t>(v->mpz().get_si()) : 0;
                if (!fits) bad(f, "a 32-bit integer");
                continue;
            }
            auto& column = *amounts[f == 10 ? 7 : f - 1];
            if (auto v = BigAmount::TryParse(fields[f])) {
                column[line] = std::move(*v);
            } else {
                column[line] = BigAmount();
                bad(f, "a number");
            }
        }
    }
    // Text after the last line feed is never read; say so when it looks like a lost data line.
    const std::string_view tail = text.substr(pos);
    if (tail.find_first_not_of(" \t\r") != std::string_view::npos)
        warnings.push_back(Where(source, line) + ": no line feed at the end, line ignored");
    return warnings;
}
