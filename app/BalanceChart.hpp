#pragma once
// The picture of a balance report: level, deaths and gold (as a power of ten) against game time, one
// line per player profile (the median of its seeds), drawn as a DrawList on the portrait canvas so the
// game's own renderer turns it into a PNG.

#include "app/BalanceReport.hpp"
#include "platform/ui/DrawList.hpp"

#include <string>

class BalanceChart {
  public:
    explicit BalanceChart(const BalanceReport& report) : report_(report) {}

    void Draw(eng::DrawList& list, const std::string& title) const;
    // Draws and writes the PNG at width x height pixels; false with `error` set when it cannot.
    bool SavePng(const std::string& path, const std::string& title, int width, int height,
                 std::string& error) const;

  private:
    const BalanceReport& report_;
};
