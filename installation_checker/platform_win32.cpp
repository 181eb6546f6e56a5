#include "platform.h"

#include "arguments.h"
#include "virtual_store.h"
#include "wide_text.h"

#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>

OpenedFile (*openForDigest)(const std::string& path) = openFileForDigest;

namespace {

bool absentError(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME
           || error == ERROR_BAD_NETPATH;
}

PathKind kindOfOpenFile(HANDLE file, unsigned long long& size)
{
    // A pipe, a console or a printer would block or never end.
    if (GetFileType(file) != FILE_TYPE_DISK)
        return PathKind::other;
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(file, &info))
        return PathKind::unknown;
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return PathKind::folder;
    size = (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    return PathKind::regularFile;
}

bool writeAll(HANDLE handle, const std::string& bytes)
{
    DWORD written;
    for (size_t done = 0; done < bytes.size(); done += written) {
        if (!WriteFile(handle, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &written, nullptr)
            || written == 0)
            return false;
    }
    return true;
}

bool isConsole(HANDLE handle)
{
    DWORD mode;
    return GetConsoleMode(handle, &mode) != 0;
}

// In pieces, as older consoles refuse long writes; a piece never ends
// between the two halves of a surrogate pair.
bool writeConsole(HANDLE console, const std::string& text)
{
    const std::wstring wide = wideFromUtf8(text);
    const size_t pieceSize = 4096;
    for (size_t done = 0; done < wide.size();) {
        size_t count = std::min(pieceSize, wide.size() - done);
        if (done + count < wide.size() && IS_HIGH_SURROGATE(wide[done + count - 1]))
            --count;
        DWORD written;
        if (!WriteConsoleW(console, wide.data() + done, static_cast<DWORD>(count), &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

// Unicode to a console; UTF-8 to a file or a pipe.
bool writeText(HANDLE handle, const std::string& text, bool textLines)
{
    if (isConsole(handle))
        return writeConsole(handle, text);
    return writeAll(handle, textLines ? withCrLf(text) : text);
}

std::string systemReason(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                            | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string reason = length > 0 ? utf8FromWide(text, static_cast<int>(length)) : "error " + std::to_string(error);
    LocalFree(text);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.'))
        reason.pop_back();
    return reason;
}

}

// The command line as the system holds it, in UTF-16, rather than the C
// runtime's copy in the ANSI code page.
std::vector<std::string> programArguments(int, char**)
{
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr)
        return arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(withoutShellQuote(utf8FromWide(wide[i], lstrlenW(wide[i]))));
    LocalFree(wide);
    return arguments;
}

std::wstring longPathForm(const std::string& path)
{
    std::wstring wide = wideFromUtf8(path);
    if (wide.size() < MAX_PATH || wide.compare(0, 4, L"\\\\?\\") == 0)
        return wide;
    // The long form is taken literally: no "/" stands for a backslash there.
    for (wchar_t& c : wide) {
        if (c == L'/')
            c = L'\\';
    }
    if (wide.size() > 2 && wide[1] == L':' && wide[2] == L'\\')
        return L"\\\\?\\" + wide;
    if (wide.compare(0, 2, L"\\\\") == 0)
        return L"\\\\?\\UNC\\" + wide.substr(2);
    return wide;
}

// Shared for reading and writing as the module's stream is (_SH_DENYNO);
// backup semantics let a folder in a file's place open, to be named as one.
OpenedFile openFileForDigest(const std::string& path)
{
    const HANDLE file = CreateFileW(longPathForm(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {absentError(GetLastError()) ? PathKind::missing : PathKind::unknown, nullptr, 0};
    unsigned long long size = 0;
    const PathKind kind = kindOfOpenFile(file, size);
    if (kind != PathKind::regularFile) {
        CloseHandle(file);
        return {kind, nullptr, 0};
    }
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
    if (descriptor == -1) {
        CloseHandle(file);
        return {PathKind::unknown, nullptr, 0};
    }
    FILE* stream = _fdopen(descriptor, "rb");
    if (stream == nullptr) {
        _close(descriptor);
        return {PathKind::unknown, nullptr, 0};
    }
    return {PathKind::regularFile, stream, size};
}

std::string installFilePath(const std::string& folder, const char* name)
{
    const bool separated = !folder.empty() && (folder.back() == '\\' || folder.back() == '/');
    return folder + (separated ? "" : "\\") + name;
}

bool isFolder(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(longPathForm(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// "D:" names the current folder of drive D:, which only the system knows.
std::string absoluteFolder(const std::string& folder)
{
    const std::wstring wide = wideFromUtf8(folder);
    const DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return folder;
    std::wstring full(size, L'\0');
    const DWORD length = GetFullPathNameW(wide.c_str(), size, &full[0], nullptr);
    if (length == 0 || length >= size)
        return folder;
    return utf8FromWide(full.data(), static_cast<int>(length));
}

bool writeOutput(const std::string& file, const std::string& text, bool textLines, std::string& reason)
{
    if (file.empty()) {
        if (writeText(GetStdHandle(STD_OUTPUT_HANDLE), text, textLines))
            return true;
        reason = systemReason(GetLastError());
        return false;
    }
    const HANDLE handle = CreateFileW(wideFromUtf8(file).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        reason = systemReason(GetLastError());
        return false;
    }
    bool written = writeText(handle, text, textLines);
    DWORD error = written ? ERROR_SUCCESS : GetLastError();
    const bool diskFile = GetFileType(handle) == FILE_TYPE_DISK;
    if (!CloseHandle(handle) && written) {
        written = false;
        error = GetLastError();
    }
    if (!written) {
        reason = systemReason(error);
        if (diskFile)
            DeleteFileW(wideFromUtf8(file).c_str());
    }
    return written;
}

void writeStandardError(const std::string& text)
{
    writeText(GetStdHandle(STD_ERROR_HANDLE), text, true);
}

// A console that only this process is attached to was made for it; from a
// command prompt the shell shares it. A launcher's console made with
// CREATE_NO_WINDOW has no window to show anything in.
bool onConsoleOfItsOwn()
{
    DWORD processes[2];
    if (GetConsoleProcessList(processes, 2) != 1 || GetConsoleWindow() == nullptr)
        return false;
    return isConsole(GetStdHandle(STD_INPUT_HANDLE)) && isConsole(GetStdHandle(STD_OUTPUT_HANDLE));
}

void pauseOnOwnConsole(const std::string& prompt)
{
    if (!onConsoleOfItsOwn())
        return;
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    writeConsole(GetStdHandle(STD_OUTPUT_HANDLE), "\n" + prompt + "\n");
    wchar_t typed[64];
    DWORD count;
    while (ReadConsoleW(input, typed, 64, &count, nullptr) && count > 0) {
        if (wmemchr(typed, L'\r', count) != nullptr || wmemchr(typed, L'\n', count) != nullptr)
            break;
    }
}

bool germanUserInterface()
{
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_GERMAN;
}

std::string windowProgramBeside()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
        if (length == 0)
            return "";
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const size_t slash = path.find_last_of(L"\\/");
    const std::wstring program = path.substr(0, slash == std::wstring::npos ? 0 : slash + 1) + L"vordhaven-check.exe";
    const DWORD attributes = GetFileAttributesW(program.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return "";
    return utf8FromWide(program);
}

// Without handles of this program's, as Explorer starts it: the window then
// takes no console handle for a script's output.
bool runWindowProgram(const std::string& program, int* status)
{
    const std::wstring path = wideFromUtf8(program);
    std::wstring commandLine = L"\"" + path + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    PROCESS_INFORMATION process = {};
    // The console that goes away with this program has the foreground; the
    // window takes it over.
    AllowSetForegroundWindow(ASFW_ANY);
    if (!CreateProcessW(path.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    CloseHandle(process.hThread);
    // A double-clicked console closes once no program is attached to it.
    FreeConsole();
    // A script that waits for this program ("start /wait") gets the window's
    // status, as it would from the window itself.
    // The player decides how long the window stays open, so there is no
    // time-out.
    DWORD exitCode = 1;
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hProcess);
    *status = static_cast<int>(exitCode);
    return true;
}

// The local application data folder as the shell knows it: the environment
// can be changed by whoever starts the program. This call also serves the
// systems without a VirtualStore, which then has no copy to find.
std::string virtualStoreCopyOf(const std::string& path)
{
    wchar_t folder[MAX_PATH];
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder)))
        return "";
    const std::string copy = virtualStoreCopyPath(utf8FromWide(folder, lstrlenW(folder)), path);
    if (copy.empty())
        return "";
    const DWORD attributes = GetFileAttributesW(longPathForm(copy).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return "";
    return copy;
}
