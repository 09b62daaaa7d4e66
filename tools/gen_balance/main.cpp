// Writes the level balance table. Usage: gen_balance [OUTPUT] (default: standard output).
// The committed assets/resources/Delvorian160421 is this program's output; a test keeps them equal.
#include "tools/TableMain.hpp"
#include "tools/gen_balance/BalanceCurves.hpp"

int main(int argc, char** argv) {
    return tools::TableMain(argc, argv, "gen_balance", [] { return balance::GenerateTable(); });
}
