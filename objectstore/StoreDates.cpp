/*
 * Cuts date-time values down to whole seconds by decoding the time of day and encoding it again
 * with zero milliseconds.
 */
#include "objectstore/StoreDates.h"

namespace zeth {

void StripMilliseconds(TDateTime& Value) {
    const TTimeOfDay t = DecodeTime(Value);
    Value = EncodeTime(t.Hour, t.Minute, t.Second, 0);
}

void StripMillisecondsKeepDate(TDateTime& Value) {
    const TTimeOfDay t = DecodeTime(Value);
    const TDateTime date = DateOf(Value);
    const TDateTime time = EncodeTime(t.Hour, t.Minute, t.Second, 0);
    // A negative date gets the time subtracted instead of added.
    Value = date < 0 ? date - time : date + time;
}

}  // namespace zeth
