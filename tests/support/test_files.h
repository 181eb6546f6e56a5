// Small file helpers the tests of every program share; portable.
#pragma once

#include <string>

// text in double quotes, as one argument of a command line.
std::string quoted(const std::string& text);

// Inverts the lowest bit of the byte at offset; false if the file cannot be
// opened or has no byte there.
bool flipByte(const std::string& path, long offset);
