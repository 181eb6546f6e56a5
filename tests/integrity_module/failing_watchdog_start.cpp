// Test build seam: the watchdog thread cannot be started.
#include "watchdog_start.h"

#include <cerrno>

uintptr_t startWatchdogThread(unsigned(__stdcall*)(void*))
{
    errno = EAGAIN;
    return 0;
}
