// Named steps of the launch and the main form's start-up, reported to an observer when one is
// set (tests check the order; the benchmark times it). Nothing is recorded otherwise.
#pragma once

#include <functional>
#include <string>

namespace zeth {

using TStartupObserver = std::function<void(const std::string& Step)>;

// Sets the observer and answers the previous one; an empty one switches the reports off.
TStartupObserver SetStartupObserver(TStartupObserver Observer);
void TraceStartup(const char* Step);

}  // namespace zeth
