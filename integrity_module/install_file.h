#pragma once

#include <cstdio>

// Opens one installation file for reading: binary, shared with every other
// user of the file. Its own file so that a test build can put a recording
// version in its place at link time.
FILE* openInstallFile(const char* fileName);
