// Test build seam: the stop event starts signalled, so the watchdog ends
// after its first pass and gives its module reference back; every unload of
// this build is a real one.
#include "stop_event.h"

HANDLE createStopEvent()
{
    return CreateEventA(nullptr, FALSE, TRUE, nullptr);
}
