/*
 * Generates the table first and only then opens the output, so a generator that throws leaves an
 * existing file untouched.
 */
#include "tools/TableMain.hpp"

#include <fstream>
#include <iostream>

namespace tools {

int TableMain(int argc, char** argv, std::string_view program, const std::function<std::string()>& generate) {
    if (argc > 2) {
        std::cerr << "usage: " << program << " [OUTPUT]\n";
        return 2;
    }
    const std::string table = generate();
    if (argc == 1) {
        std::cout << table << std::flush;
        if (std::cout.good()) return 0;
        std::cerr << program << ": cannot write to standard output\n";
        return 1;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << table;
    // Closing before the test flushes the buffer, so a write that fails only then still gives exit
    // code 1.
    out.close();
    if (!out) {
        std::cerr << program << ": cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}

} // namespace tools
