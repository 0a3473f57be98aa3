// Dates as the store keeps them: whole seconds.
#pragma once

#include "platform/Clock.h"

namespace zeth {

// Keeps only the time of day without milliseconds (date part 0).
void StripMilliseconds(TDateTime& Value);
// Keeps the date and the time of day without milliseconds.
void StripMillisecondsKeepDate(TDateTime& Value);

}  // namespace zeth
