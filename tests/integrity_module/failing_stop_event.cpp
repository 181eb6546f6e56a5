// Test build seam: the stop event cannot be created.
#include "stop_event.h"

HANDLE createStopEvent()
{
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
}
