#pragma once
// The helpers' table: damage, heal and price per level count of the four hired helpers. One per
// process (static `hes`, tag "HS"), loaded from the resource "HelperStatic2" when it is created and
// read-only afterwards.
//
// Line format (read by core/TextTable): eight decimal integers separated by ';', lines by a line feed; line i
// is row i of the eight columns in the order of the arrays below. Text after the last line feed is not read.
#include "core/BigAmount.hpp"
#include "platform/engine/Component.hpp"

#include <string>
#include <string_view>
#include <vector>

class HelperStats : public eng::Component {
  public:
    static HelperStats* hes;
    static constexpr std::size_t kRows = 1002;
    static constexpr std::size_t kColumns = 8;
    static constexpr const char* kResourceName = "HelperStatic2";

    HelperStats();

    void Awake() override;
    void OnDestroy() override;

    // Fills the arrays from the text. Whatever can be read is kept; every entry that cannot stays 0.
    // Returns one message per problem, naming the source, the line (1-based) and the field.
    std::vector<std::string> Load(std::string_view text, std::string_view source = kResourceName);

    std::vector<BigAmount> knifeDamage, knifeCost;     // "Helper Knight"
    std::vector<BigAmount> magicHeal, healCost;        // "Helper Heal"
    std::vector<BigAmount> assasinDamage, assasinCost; // "Helper Warrior"
    std::vector<BigAmount> magicDamage, magicCost;     // "Helper Mage"
};
