/*
 * Goes through _beginthreadex, so the caller owns the returned handle and has to close it.
 */
#include "watchdog_start.h"

#include <process.h>

uintptr_t startWatchdogThread(unsigned(__stdcall* body)(void*))
{
    return _beginthreadex(nullptr, 0, body, nullptr, 0, nullptr);
}
