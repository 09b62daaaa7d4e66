#pragma once
// The main of a table generator: `PROGRAM [OUTPUT]` writes the generated table to OUTPUT, or to
// standard output without one, and reports a failed write on standard error with exit code 1 (2 for
// a wrong command line).
#include <functional>
#include <string>
#include <string_view>

namespace tools {

int TableMain(int argc, char** argv, std::string_view program, const std::function<std::string()>& generate);

} // namespace tools
