// Folders of a test run under Windows: where the test program lies, fresh
// temporary folders, and a copy of an installation to change.
#pragma once

#include <string>

// The folder of the running test program, without a closing backslash.
std::string folderOfThisProgram();

// The current folder, without a closing backslash.
std::string currentFolder();

// A new, empty folder under the temporary folder, named after stem, the
// process and a counter; "" if none could be made.
std::string newTempFolder(const char* stem);

// Whether removeFolder takes path: an absolute folder below the root of a
// drive (C:\Games\x) or of a share (\\server\share\x), with no "." or ".."
// step. An empty, relative or root path would make a removal empty the
// current drive.
bool isRemovableFolderPath(const std::string& path);

// Removes folder with everything in it, read-only files too; does nothing
// unless isRemovableFolderPath(folder). A link or junction inside is removed
// itself; what it points to is left alone.
void removeFolder(const std::string& folder);

// Copies every file directly in source into target; false if one failed.
bool copyFiles(const std::string& source, const std::string& target);

// A fresh temporary folder made the current directory of a test, and the
// current directory it replaced.
struct WorkingFolder {
    std::string folder;
    std::string previous;
};

// Makes a new temporary folder (see newTempFolder) the current directory;
// false if it could not be made or entered.
bool enterNewFolder(WorkingFolder* working, const char* stem);

// Returns to the earlier current directory and removes the folder with
// everything in it; does nothing for a folder that was never entered.
void leaveFolder(WorkingFolder* working);
