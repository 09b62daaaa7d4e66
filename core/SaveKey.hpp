#pragma once
// A key of the save record. Every key is a named constant of the subsystem that owns it
// (core/CoreKeys.hpp for the keys several subsystems share, <subsystem>/<Subsystem>Keys.hpp for the
// rest), and the store takes only SaveKey, so a misspelt key name does not compile. A key built from
// configured text (a timer's or a link's key) is written SaveKey{text} where it is used.

#include <string>
#include <string_view>

class SaveKey {
  public:
    explicit constexpr SaveKey(std::string_view name) : name_(name) {}

    constexpr std::string_view name() const noexcept { return name_; }
    std::string str() const { return std::string(name_); }

    friend constexpr bool operator==(SaveKey a, SaveKey b) noexcept { return a.name_ == b.name_; }

  private:
    std::string_view name_;
};
