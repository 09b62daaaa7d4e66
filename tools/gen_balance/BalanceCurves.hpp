#pragma once
// The curves of the level balance table, as text in the table's line format. Integer arithmetic only,
// so the output is the same byte for byte on every machine.
#include <string>

namespace balance {

std::string GenerateTable();

} // namespace balance
