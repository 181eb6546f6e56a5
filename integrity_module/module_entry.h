/*
 * Shares the handles that attach opens and detach closes, and the watchdog's thread body.
 */
#pragma once

#include <windows.h>

extern HANDLE presenceMutex;
extern HANDLE stopEvent;

unsigned __stdcall watchdogThread(void* unused);

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);
