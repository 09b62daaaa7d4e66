// Writes the helpers' table. Usage: gen_helpers [OUTPUT] (default: standard output).
// The committed assets/resources/HelperStatic2 is this program's output; a test keeps them equal.
#include "tools/gen_balance/BalanceCurves.hpp"
#include "tools/gen_helpers/HelperCurves.hpp"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: gen_helpers [OUTPUT]\n";
        return 2;
    }
    const std::string table = helpers::GenerateTable(balance::GenerateTable());
    if (argc == 1) {
        std::cout << table;
        return std::cout.good() ? 0 : 1;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << table;
    out.close();
    if (!out) {
        std::cerr << "gen_helpers: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
