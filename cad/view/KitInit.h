// What the drawing kit sets up once per program: its named message vocabulary as registered event
// types, the stop-drawing signal (an event type the views answer by raising a flag that nothing in
// the program waits on) and the lock held while a drawing is freed.
#pragma once

#include <QEvent>
#include <mutex>
#include <string>

namespace zeth::cad {

// Registers the kit's event types; later calls do nothing.
void InitializeDrawingKit();
// The event type registered under Name; QEvent::None for a name the kit does not register.
QEvent::Type KitEventType(const std::string& Name);
// The event type under which the stop-drawing message is registered.
QEvent::Type StopDrawingEventType();
// The stop-drawing flag: raised by a view that received the message, cleared by reset.
void SignalStopDrawing();
bool StopDrawingSignalled();
void ResetStopDrawing();
// Held while a drawing (document, view, tables) is freed.
std::recursive_mutex& DrawingFreeLock();

}  // namespace zeth::cad
