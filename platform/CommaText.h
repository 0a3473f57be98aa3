// The comma text of a string list, the form in which a load case stores its messages.
//
// Writing: items joined by commas; an item holding a blank, any character up to code 32, a comma
// or a double quote is put in double quotes with every inner double quote doubled. A list of one
// empty item is written as "" so that it reads back as one item.
// Reading: blanks and control characters around items are skipped and, outside quotes, separate
// items like commas; a quoted item ends at its closing quote ("" inside stands for one quote) or,
// when the quote is never closed, at the end of the text; a trailing comma adds an empty item.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zeth {

std::string JoinCommaText(const std::vector<std::string>& Items);

std::vector<std::string> SplitCommaText(std::string_view Text);

}  // namespace zeth
