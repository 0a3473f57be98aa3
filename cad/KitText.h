// Text helpers of the kit: upper-casing and case-insensitive comparison of names as the tables
// compare them (ASCII and the Latin-1 letters of UTF-8 text, letter by letter: "größe" equals
// "GRÖßE").
#pragma once

#include <string>

namespace zeth::cad {

// Upper case of ASCII letters and of the Latin-1 letters à..þ (except ÷) in UTF-8.
std::string UpperCase(const std::string& Text);
bool SameText(const std::string& A, const std::string& B);

}  // namespace zeth::cad
