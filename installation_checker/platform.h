// What vordhaven-check needs of the operating system; one file per platform
// (platform_posix.cpp, platform_win32.cpp).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

enum class PathKind { missing, regularFile, folder, other, unknown };

// The arguments after the program's name, as UTF-8. On Windows they come
// from the system's Unicode command line, each freed of the quote that
// Windows PowerShell leaves at the end of a path ending in a backslash.
std::vector<std::string> programArguments(int argc, char** argv);

// Paths here are UTF-8 on Windows, the file system's bytes elsewhere.

// The path under which folder holds name. Windows matches names without
// regard to case, so the Linux build does too, as the game under Wine would.
std::string installFilePath(const std::string& folder, const char* name);

bool isFolder(const std::string& path);

#ifdef _WIN32
// path (absolute, UTF-8) as the wide path that opens it: from MAX_PATH
// characters on in the long form ("\\?\C:\...", "\\?\UNC\server\..."), which
// the system takes without a length limit; shorter paths as they are.
std::wstring longPathForm(const std::string& path);
#endif

// An installation file as opening it found it. stream is open, at the start,
// only when kind is regularFile; size is then the file's size in bytes.
struct OpenedFile {
    PathKind kind;
    FILE* stream;
    unsigned long long size;
};

// Opens path for reading, binary, denying nothing to other users of the
// file, and decides what it is on the open file: a path swapped for a pipe
// or a device after a look at it cannot block the reader. A pointer so that
// a test can make a file unreadable, which file permissions cannot do for a
// privileged user.
extern OpenedFile (*openForDigest)(const std::string& path);
OpenedFile openFileForDigest(const std::string& path);

// The folder as an absolute path, as given when that fails. Every file's
// path is built from it, so that the report names the folder checked.
std::string absoluteFolder(const std::string& folder);


// Writes text, whose lines end in '\n', whole to the file named file (made
// anew), or to standard output when file is empty. On Windows the lines of
// textLines end in CR LF in a file or a pipe, as Windows text does; other
// text (a manifest, which md5sum reads) keeps bare line feeds. False, with
// the system's reason, when not every byte was written; the file is then
// removed, so that a cut report never looks like a finished one (a device
// such as NUL is left alone).
bool writeOutput(const std::string& file, const std::string& text, bool textLines, std::string& reason);

// Writes text to standard error, as far as it goes.
void writeStandardError(const std::string& text);

// The program is alone on a console with a window, and both its input and
// its output are that console: Explorer started it, and the console closes
// when it ends. A prompt shares its console; a launcher gives pipes for input
// and output, or a console without a window (CREATE_NO_WINDOW).
bool onConsoleOfItsOwn();

// On a console of its own, asks there for Enter with prompt (UTF-8) and
// waits for it; otherwise returns at once.
void pauseOnOwnConsole(const std::string& prompt);

// The user's Windows speaks German; false on systems without one.
bool germanUserInterface();

// The windowed vordhaven-check.exe in this program's folder; "" when it is
// not there, and on systems that have none.
std::string windowProgramBeside();

// Runs program as Explorer starts it: no arguments, no standard handles,
// this program's current folder. This program lets go of its console at
// once, so that no console window stays open beside the program's, and
// waits for its end. False when it did not start; else *status is its exit
// status.
bool runWindowProgram(const std::string& program, int* status);

// The path of the copy of the file at path (absolute) that Windows keeps in
// this user's VirtualStore, when such a copy exists; "" otherwise, and on
// systems without one.
std::string virtualStoreCopyOf(const std::string& path);
