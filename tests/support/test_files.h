// Small file helpers the tests of every program share; portable.
#pragma once

#include <string>

// text in double quotes, as one argument of a command line.
std::string quoted(const std::string& text);

// Inverts the lowest bit of the byte at offset; false if the file cannot be
// opened or has no byte there.
bool flipByte(const std::string& path, long offset);

// The whole file, or "<missing>" when it cannot be opened.
std::string fileBytes(const std::string& path);

// Creates or replaces the file with exactly these bytes; false on failure.
bool writeBytes(const std::string& path, const std::string& bytes);

// The line of text that begins at start, without its CR LF or LF; start then
// points past it.
std::string nextLine(const std::string& text, size_t& start);
