/*
 * Shortens decimal amounts for the screen and keeps gold and diamonds in the save store as decimal
 * text. ValueToUI writes the digits and GetPref adds the suffix; both measure length through
 * CountedLength, so they agree on the number of digit groups. Wallet changes read the stored
 * amount, compute, store through a setter that also updates the cached field, and then redraw the
 * counter from that field.
 */
#include "core/MoneySystem.hpp"

#include <cmath>

namespace {

// Characters that count as digit positions: one trailing blank is left out (rebirth stores diamonds
// with a trailing blank).
int CountedLength(std::string_view text) noexcept {
    std::size_t n = text.size();
    if (n > 0 && text[n - 1] == ' ') --n;
    return static_cast<int>(n);
}

} // namespace

std::string MoneySystem::ValueToUI(std::string_view value) {
    const int length = CountedLength(value);
    const int r = length % 3;
    std::string out;
    out.reserve(8);
    for (int i = 0, end = length; i < end; ++i) {
        // With 123456, r is 0 and the i > 0 test keeps a comma off the front. At i = 3 the comma
        // and the 4 are added and end becomes 5, so one more digit follows and the loop stops at
        // 123,45.
        if (i > 0 && (i - r) % 3 == 0) {
            out += ',';
            out += value[static_cast<std::size_t>(i)];
            end = i + 2;
        } else {
            out += value[static_cast<std::size_t>(i)];
        }
    }
    out += GetPref(value);
    return out;
}

std::string MoneySystem::GetPref(std::string_view chars) {
    const int length = CountedLength(chars);
    // The group count is taken in single precision, as the stored texts were always shown.
    const int g = static_cast<int>(std::ceil(static_cast<float>(length) / 3.0f));
    switch (g) {
    case 2:
        return "K";
    case 3:
        return "M";
    case 4:
        return "B";
    case 5:
        return "T";
    case 6:
        return "Kv";
    default:
        break;
    }
    // g = 7 gives aa and g = 32 gives zz. The second run starts at ab for g = 33, since aa is
    // already taken, and ends at az.
    if (g >= 7 && g <= 32) return std::string(2, static_cast<char>('a' + (g - 7)));
    if (g >= 33 && g <= 57) return std::string{'a', static_cast<char>('a' + (g - 32))};
    return std::string();
}

// --- The wallet ---
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "platform/services/DebugManager.hpp"

namespace {

BigAmount ReadAmount(SaveKey key) {
    InventorySaver& inv = InventorySaver::Store();
    if (!inv.HasKey(key)) {
        inv.SetString(key, "0");
        return BigAmount(0);
    }
    return BigAmount::Parse(inv.GetString(key, "0"));
}

void Show(const eng::Ref<eng::Text>& text, const BigAmount& amount) {
    if (text) text->text = MoneySystem::ValueToUI(amount.ToString());
}

} // namespace

void MoneySystem::Start() {
    money = GetMoney();
    diamonds = GetDiamonds();
    Show(moneyText, money);
    Show(diamondsText, diamonds);
}

BigAmount MoneySystem::GetMoney() {
    return ReadAmount(CoreKeys::Money);
}

BigAmount MoneySystem::GetDiamonds() {
    return ReadAmount(CoreKeys::Diamonds);
}

void MoneySystem::SetMoney(const BigAmount& value) {
    money = value;
    InventorySaver::Store().SetString(CoreKeys::Money, value.ToString());
}

void MoneySystem::SetDiamonds(const BigAmount& value) {
    diamonds = value;
    InventorySaver::Store().SetString(CoreKeys::Diamonds, value.ToString());
}

void MoneySystem::IncreaseMoney(const BigAmount& value) {
    BigAmount gold = GetMoney() + value;
    // The bonus is taken from the gain, not from the total: a value of 50 with goldBuff 10 adds 50
    // + 500 / 100 = 55.
    if (goldBuff > 0) gold = gold + value * goldBuff / 100; // product first, then the division
    SetMoney(gold);
    Show(moneyText, money);
}

void MoneySystem::DecreaseMoney(const BigAmount& value) {
    const BigAmount stored = GetMoney();
    // An amount equal to the price passes and leaves 0. On a refusal the money field keeps its old
    // value too, even if the stored amount has moved on.
    if (stored < value) return;
    SetMoney(stored - value);
    Show(moneyText, money);
}

void MoneySystem::IncreaseDiamonds(const BigAmount& value) {
    SetDiamonds(GetDiamonds() + value);
    Show(diamondsText, diamonds);
}

void MoneySystem::DecreaseDiamonds(const BigAmount& value) {
    const BigAmount stored = GetDiamonds();
    if (stored < value) return;
    SetDiamonds(stored - value);
    Show(diamondsText, diamonds);
    eng::DebugManager::Current().Log(diamonds.ToString());
}
// --- end of the wallet ---
