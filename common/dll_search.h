// Where a program of ours lets Windows look for the DLLs it loads after its
// start (the theme and input method DLLs that the system loads for its
// windows, for one). Elsewhere it does nothing.
#pragma once

// From now on, only the system folder: a DLL named like a system one that
// lies beside the program (in Downloads, in a game folder) is never loaded,
// which matters most under "Run as administrator". The call is looked up at
// run time; a Windows that lacks it (before 8 without its update) keeps its
// own search order. Each program calls this first thing.
void loadDllsFromSystemFolderOnly();
