#include "protection.h"

#include <windows.h>

#include <cstring>

namespace {

bool debuggerAttached()
{
    BOOL remote = FALSE;
    return IsDebuggerPresent() || (CheckRemoteDebuggerPresent(GetCurrentProcess(), &remote) && remote);
}

bool tamperModuleLoaded()
{
    for (const char* name = tamperModuleNames; *name != '\0'; name += strlen(name) + 1) {
        if (GetModuleHandleA(name) != nullptr)
            return true;
    }
    return false;
}

}

// Ends the game without a word: a message would only tell the tamperer
// which check fired.
void runProtectionPass()
{
    if (!protectionEnabled)
        return;
    if (debuggerAttached() || tamperModuleLoaded())
        ExitProcess(0);
}
