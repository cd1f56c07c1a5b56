#pragma once
// Waiting on the thread's event loop: the program's waits keep timers, sockets and the link's
// notifications running, with the desktop window or without one.

#include <functional>

namespace velin {

// Runs the event loop until pred() holds or ms have passed; pred() at the end.
bool PumpEventsUntil(const std::function<bool()>& pred, int ms);
// Runs the event loop for ms.
void PumpEventsFor(int ms);

} // namespace velin
