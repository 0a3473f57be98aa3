// Display formats of numbers in report fields, such as "#0.00;-#0.00": up to three sections for
// positive, negative and zero values separated by ";", digit placeholders "0" (always shown) and
// "#" (shown when needed), "." for the decimal separator, "," for grouping thousands, and literal
// text around them (plain or in quotes). Values are rounded half away from zero.
#pragma once

#include <QString>

namespace zeth {

// Value formatted with Format; an empty format gives the number's shortest text. A negative value
// formatted with the first section gets a leading minus sign; the second section is written as it
// stands (it carries its own sign). The separators are the application's number separators.
QString FormatDisplayValue(const QString& Format, double Value);

}  // namespace zeth
