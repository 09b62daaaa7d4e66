#include "magic/HelperStats.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Singleton.hpp"
#include "platform/services/DebugManager.hpp"
#include "platform/services/Resources.hpp"

#include <array>

HelperStats* HelperStats::hes = nullptr;

namespace {

std::string Where(std::string_view source, std::size_t line) {
    return std::string(source) + " line " + std::to_string(line + 1) + " (row " + std::to_string(line) + ")";
}

// Shown text of a bad field, cut short so one broken line cannot flood the log.
std::string Quote(std::string_view field) {
    std::string out;
    for (char c : field.substr(0, 40))
        out += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    if (field.size() > 40) out += "...";
    return "\"" + out + "\"";
}

} // namespace

HelperStats::HelperStats()
    : knifeDamage(kRows), knifeCost(kRows), magicHeal(kRows), healCost(kRows), assasinDamage(kRows),
      assasinCost(kRows), magicDamage(kRows), magicCost(kRows) {}

void HelperStats::Awake() {
    if (!eng::ClaimSingleInstance(hes, this)) return;
    gameObject()->DontDestroyOnLoad();
    const auto text = eng::Resources::Load(kResourceName);
    if (!text) {
        // Without the table every helper strikes for 0 and every level is free: say so loudly.
        eng::DebugManager::Current().LogError(std::string(kResourceName) + ": resource not found in " +
                                              eng::Resources::Root().string());
        return;
    }
    for (const std::string& warning : Load(*text))
        eng::DebugManager::Current().LogWarning(warning);
}

void HelperStats::OnDestroy() {
    eng::ReleaseSingleInstance(hes, this);
}

std::vector<std::string> HelperStats::Load(std::string_view text, std::string_view source) {
    const std::array<std::vector<BigAmount>*, kColumns> columns{&knifeDamage, &knifeCost,     &magicHeal,
                                                                &healCost,    &assasinDamage, &assasinCost,
                                                                &magicDamage, &magicCost};
    for (auto* c : columns)
        c->assign(kRows, BigAmount()); // rows the text does not fill are 0, also on a reload
    std::vector<std::string> warnings;
    std::size_t line = 0;
    std::size_t pos = 0;
    for (;; ++line) {
        const std::size_t lf = text.find('\n', pos);
        if (lf == std::string_view::npos) break;
        const std::string_view row = text.substr(pos, lf - pos);
        pos = lf + 1;
        if (line >= kRows) {
            warnings.push_back(Where(source, line) + ": more than " + std::to_string(kRows) +
                               " rows, line ignored");
            continue;
        }
        std::size_t count = 0;
        for (std::size_t b = 0;;) {
            const std::size_t semi = row.find(';', b);
            const std::string_view field =
                row.substr(b, semi == std::string_view::npos ? row.npos : semi - b);
            if (count < kColumns) {
                auto v = BigAmount::TryParse(field);
                if (v && *v >= 0)
                    (*columns[count])[line] = std::move(*v);
                else if (v) // a negative price would pay the buyer
                    warnings.push_back(Where(source, line) + ", field " + std::to_string(count + 1) + ": " +
                                       Quote(field) + " is negative; 0 used");
                else
                    warnings.push_back(Where(source, line) + ", field " + std::to_string(count + 1) + ": " +
                                       Quote(field) + " is not a number; 0 used");
            }
            ++count;
            if (semi == std::string_view::npos) break;
            b = semi + 1;
        }
        if (count < kColumns)
            warnings.push_back(Where(source, line) + ": " + std::to_string(count) + " fields, expected " +
                               std::to_string(kColumns) + "; missing ones stay 0");
    }
    const std::string_view tail = text.substr(pos);
    if (tail.find_first_not_of(" \t\r") != std::string_view::npos)
        warnings.push_back(Where(source, line) + ": no line feed at the end, line ignored");
    return warnings;
}
