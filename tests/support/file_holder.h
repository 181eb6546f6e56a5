// Another process holding a file open, the way the game, an editor or a
// virus scanner may, until it is let go: the shared hold_file.exe next to the
// test. Windows only.
#pragma once

#include <windows.h>

#include <string>

struct FileHolder {
    HANDLE process;
    HANDLE input;  // the holder's standard input; closing it lets go
};

// Starts the holder on path, sharing "none" or "all", and waits (up to 30 s)
// until it has the file open. False when it did not start or could not open
// the file; *holder is then let go already.
bool holdFile(const std::string& path, const char* share, FileHolder* holder);

// Tells the holder to close the file and waits (up to 30 s) for its end;
// false when it had to be ended. Does nothing for a holder never started.
bool letGoOfFile(FileHolder* holder);
