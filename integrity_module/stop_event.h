#pragma once

#include <windows.h>

// Creates the watchdog's stop event: unnamed, auto-reset, not signalled.
// Its own file so that a test build can put a failing version in its place
// at link time.
HANDLE createStopEvent();
