// Letting the window catch up in the middle of handling something: paint, resize, layout, timers
// and the program's own posted events run, while the user's mouse and keys wait.
#pragma once

namespace zeth {

// Runs what is pending now, but no mouse or key event from the window system: those stay queued
// and arrive, in the order they were made, once the handling that called this is over. So a view
// can reach its final size or a page be drawn while a click is still being handled, and the keys
// typed right after that click land after it. Does nothing without an application object.
void ProcessPendingEvents();

}  // namespace zeth
