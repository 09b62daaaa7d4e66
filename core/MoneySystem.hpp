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

    // --- The wallet: gold and diamonds in the save record, and their two counters. ---
    // The save record is the authority: every operation re-reads the stored amount first, so
    // amounts other screens write straight into the store are picked up by the next operation.
    BigAmount money;    // gold as last read or written here
    BigAmount diamonds; // diamonds as last read or written here
    eng::Ref<eng::Text> moneyText, diamondsText;
    int goldBuff = 0; // extra gold on every gain, percent; 0 while no gold buff runs

    // Reads both amounts and shows them.
    void Start() override;

    // Stored gold; a record without "Money" gets "0" stored under it. Malformed text reads as 0.
    BigAmount GetMoney();
    // The same for "Diamonds".
    BigAmount GetDiamonds();
    // Store the amount; the counters on screen are left as they are.
    void SetMoney(const BigAmount& value);
    void SetDiamonds(const BigAmount& value);
    // Stored gold + value, plus value * goldBuff / 100 while a gold buff runs; shown and stored.
    void IncreaseMoney(const BigAmount& value);
    // Takes value when the stored gold covers it; otherwise nothing changes. Callers check the
    // price themselves and show their own message.
    void DecreaseMoney(const BigAmount& value);
    // Stored diamonds + value (no buff); shown and stored.
    void IncreaseDiamonds(const BigAmount& value);
    // Like DecreaseMoney on diamonds; a change is written to the debug log.
    void DecreaseDiamonds(const BigAmount& value);
};
