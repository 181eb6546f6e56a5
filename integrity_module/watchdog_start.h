#pragma once

#include <cstdint>

// Starts the watchdog thread running body; returns its handle as the
// runtime's _beginthreadex does, 0 when the thread could not be started. Its
// own file so that a test build can put a failing version in its place at
// link time.
uintptr_t startWatchdogThread(unsigned(__stdcall* body)(void*));
