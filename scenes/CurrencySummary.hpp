#pragma once
// Wires a currency summary (the kit's "currency_summary" template) to the record: a CurrencyViewer on it
// showing gold, diamonds, level, spell points and keys.

#include "core/CurrencyViewer.hpp"
#include "frontend/Screen.hpp"

#include <string>

// `path` is the summary node of `screen`.
CurrencyViewer* WireCurrencySummary(const Screen& screen, const std::string& path);
