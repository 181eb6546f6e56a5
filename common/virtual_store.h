#pragma once
#include <string>

// Windows redirects the file writes of a program without an application
// manifest that may not write to a protected folder (Program Files, say) to
// the user's VirtualStore, and from then on such a program reads the copy
// there instead of the file in its folder. The game is such a program.
//
// The copy of "C:\Games\X\a.ini" lies at
// "<local application data>\VirtualStore\Games\X\a.ini": the path without its
// drive. Paths are bytes with backslashes (ANSI or UTF-8 alike). Returns ""
// for a path that has no drive letter (a share, a relative path) or an empty
// local application data folder: Windows virtualizes only local drives.
std::string virtualStoreCopyPath(const std::string& localAppData, const std::string& absolutePath);
