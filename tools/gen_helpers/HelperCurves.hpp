#pragma once
// The helpers' table "HelperStatic2", derived from the level balance table so that a helper keeps
// pace with the enemies of the level it shows. Integer arithmetic only: the same bytes on every machine.
#include <string>
#include <string_view>

namespace helpers {

// The table in its line format, from the balance table's text.
std::string GenerateTable(std::string_view balanceTable);

} // namespace helpers
