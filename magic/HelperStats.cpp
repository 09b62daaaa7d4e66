/*
 * Fills the helper tables from text once the single instance is claimed in Awake. Load first sets
 * the eight columns to zero, then lets TextTable split the lines and writes each accepted field at
 * its row, while a rejected one leaves its zero and adds a message.
 */
#include "magic/HelperStats.hpp"

#include "core/TextTable.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Singleton.hpp"

#include <array>

HelperStats* HelperStats::hes = nullptr;

HelperStats::HelperStats()
    : knifeDamage(kRows), knifeCost(kRows), magicHeal(kRows), healCost(kRows), assasinDamage(kRows),
      assasinCost(kRows), magicDamage(kRows), magicCost(kRows) {}

void HelperStats::Awake() {
    // A second instance stops here, so it neither loads the table nor asks to survive a scene
    // change.
    if (!eng::ClaimSingleInstance(hes, this)) return;
    gameObject()->DontDestroyOnLoad();
    TextTable::LoadResource(kResourceName, [this](std::string_view text) { return Load(text); });
}

void HelperStats::OnDestroy() {
    eng::ReleaseSingleInstance(hes, this);
}

std::vector<std::string> HelperStats::Load(std::string_view text, std::string_view source) {
    // The order must match the fields of a line: f = 2, the third field, lands in magicHeal and is
    // reported as field 3.
    const std::array<std::vector<BigAmount>*, kColumns> columns{&knifeDamage, &knifeCost,     &magicHeal,
                                                                &healCost,    &assasinDamage, &assasinCost,
                                                                &magicDamage, &magicCost};
    for (auto* c : columns)
        c->assign(kRows, BigAmount()); // rows the text does not fill are 0, also on a reload
    TextTable table(source, "row", kRows, kColumns);
    return table.Read(text, [&](std::size_t row, std::span<const std::string_view> fields) {
        for (std::size_t f = 0; f < fields.size(); ++f) {
            auto v = BigAmount::TryParse(fields[f]);
            if (v && *v >= 0)
                (*columns[f])[row] = std::move(*v);
            else if (v) // a negative price would pay the buyer
                table.Bad(row, f + 1, fields[f], "is negative; 0 used");
            else
                table.Bad(row, f + 1, fields[f], "is not a number; 0 used");
        }
    });
}
