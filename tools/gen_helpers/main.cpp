// Writes the helpers' table. Usage: gen_helpers [OUTPUT] (default: standard output).
// The committed assets/resources/HelperStatic2 is this program's output; a test keeps them equal.
#include "tools/TableMain.hpp"
#include "tools/gen_balance/BalanceCurves.hpp"
#include "tools/gen_helpers/HelperCurves.hpp"

int main(int argc, char** argv) {
    return tools::TableMain(argc, argv, "gen_helpers",
                            [] { return helpers::GenerateTable(balance::GenerateTable()); });
}
