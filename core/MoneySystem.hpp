#pragma once
// The wallet of the battle scene. Also home of the short notation every amount on screen goes through.
#include "core/BigAmount.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Text.hpp"

#include <string>
#include <string_view>

class MoneySystem : public eng::Component {
  public:
    // Short notation of the decimal text of a non-negative amount: the leading group of one to three
    // digits, then for four or more digits a comma, the next two digits (no rounding) and the suffix
    // of the number of three-digit groups ("1234567" -> "1,23M"). One trailing blank is not a digit.
    static std::string ValueToUI(std::string_view value);
    // The suffix for a text of that many characters (one trailing blank not counted): "K", "M", "B",
    // "T", "Kv", then "aa".."zz", then "ab".."az"; empty for one group and beyond "az".
    static std::string GetPref(std::string_view chars);

    // --- Wallet operations used by combat (kill rewards); the rest of the wallet joins them here. ---
    eng::Ref<eng::Text> moneyText;
    int goldBuff = 0; // extra gold on every gain, percent; 0 while no gold buff runs

    // Stored gold; a record without "Money" gets "0" stored under it.
    BigAmount GetMoney();
    // Stored gold + value, plus value * goldBuff / 100 while a gold buff runs; shown and stored.
    void IncreaseMoney(const BigAmount& value);
    // --- end of the combat wallet operations ---
};
