#pragma once
// Exact text forms of 32-bit floats for the canonical JSON of the save record.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// The shortest decimal that reads back as the same float (closest to the exact value among
// equally short ones), laid out as ECMAScript prints numbers: "0.8", "-1", "1e-7", "180",
// "3.4028235e+38", "0.00001", "-0". NaN and the infinities give "NaN", "Infinity", "-Infinity"
// (callers put those in quotes).
std::string FormatFloat(float f);
void AppendFloat(std::string& out, float f);

// A JSON number (already in JSON number grammar) correctly rounded to float, round half to
// even. Values too small round to a signed zero; values beyond the float range give nullopt.
std::optional<float> ParseFloatExact(std::string_view jsonNumber);

} // namespace eng
