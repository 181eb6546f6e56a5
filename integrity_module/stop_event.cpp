/*
 * A null result, when the system refuses the event, makes the module's attach fail.
 */
#include "stop_event.h"

HANDLE createStopEvent()
{
    return CreateEventA(nullptr, FALSE, FALSE, nullptr);
}
