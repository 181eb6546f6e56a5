// Folders of a test run under Windows: where the test program lies, fresh
// temporary folders, and a copy of an installation to change.
#pragma once

#include <string>

// The folder of the running test program, without a closing backslash.
std::string folderOfThisProgram();

// A new, empty folder under the temporary folder, named after stem, the
// process and a counter; "" if none could be made.
std::string newTempFolder(const char* stem);

// Removes folder with everything in it, read-only files too.
void removeFolder(const std::string& folder);

// Copies every file directly in source into target; false if one failed.
bool copyFiles(const std::string& source, const std::string& target);
