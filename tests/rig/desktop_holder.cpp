// Holds Wine's desktop open for as long as a test run lasts.
//
// Wine ends the process that runs the desktop about a second after the last
// program using it has gone. Tests that run one at a time each start alone,
// so each of them, and each program it starts, would first wait for a new
// desktop process: fonts, display devices, the tray, the COM service. That
// takes half a second on an idle machine and 20 s or more on a busy one.
// This program uses the desktop from the start of the run to its end, shows
// no window and takes no focus. It reports on its standard output once the
// desktop is up, and ends when it is killed or after the longest run allowed.
#include <windows.h>

#include <cstdio>

int main()
{
    const DWORD longestRunMs = 3 * 60 * 60 * 1000;
    if (GetDesktopWindow() == nullptr) {
        std::puts("no desktop");
        return 1;
    }
    std::puts("desktop ready");
    std::fflush(stdout);
    Sleep(longestRunMs);
    return 0;
}
