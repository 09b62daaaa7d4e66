// The level balance table parser on any text: it keeps what it can read and reports the rest, so it
// must return for every input with every list at its full length.
#include "core/BalanceTable.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    BalanceTable table;
    (void)table.Load(std::string_view(reinterpret_cast<const char*>(data), size));
    if (table.expForLevel.size() != BalanceTable::kLevels ||
        table.playerPassiveHpForLevel.size() != BalanceTable::kLevels ||
        table.critChanceForLevel.size() != BalanceTable::kCritLevels)
        __builtin_trap();
    return 0;
}
