// A hook library that the program tests place in the running settings tool:
// on the registered message below it writes what the program's own window
// class and controls hold, as lines "key value", to a report file in the
// program's working folder. Windows only.
#pragma once

const char windowProbeMessage[] = "PixbridgeWindowProbe";
const char windowProbeReport[] = "window_probe.txt";
// The exported hook procedure (WH_CALLWNDPROC).
const char windowProbeHook[] = "probeHook";
