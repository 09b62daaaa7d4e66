#pragma once
#include <stdexcept>
#include <string>

namespace eng {

// A stored stream (or its text form) that cannot be read back; the message says what and where.
class NrbfError : public std::runtime_error {
  public:
    explicit NrbfError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace eng
