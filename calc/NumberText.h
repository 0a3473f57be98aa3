// Number texts and message filling for the texts the checks and results show.
#pragma once

#include <string>
#include <vector>

namespace zeth {

// Value with a fixed number of decimals, '.' as decimal separator, as printf's "%.Nf".
std::string FormatFixed(double Value, int Decimals);

// The largest whole number not above Value, as text.
std::string FloorText(double Value);

// Template with each "%s" replaced by the next argument in order: a missing argument fills in
// as an empty text, surplus arguments are ignored, "%%" gives "%". Every other character, any
// other '%' sequence included, is copied as it stands, so a template cannot read beyond its arguments.
std::string FormatMessage(const std::string& Template, const std::vector<std::string>& Args);

}  // namespace zeth
