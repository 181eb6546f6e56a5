#include "platform.h"

#include "install_file.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>


// The module's own way of opening an installation file.
FILE* openFileForDigest(const char* path)
{
    return openInstallFile(path);
}

FILE* (*openForDigest)(const char* path) = openFileForDigest;

std::string installFilePath(const std::string& folder, const char* name)
{
    return folder + "\\" + name;
}

PathInfo inspectPath(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) {
        const DWORD error = GetLastError();
        const bool absent = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                            || error == ERROR_INVALID_NAME || error == ERROR_BAD_NETPATH;
        return {absent ? PathKind::missing : PathKind::unknown, 0};
    }
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return {PathKind::folder, 0};
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE)
        return {PathKind::other, 0};
    const unsigned long long size = (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return {PathKind::regularFile, size};
}

long long streamSize(FILE* stream)
{
    if (_fseeki64(stream, 0, SEEK_END) != 0)
        return -1;
    const long long size = _ftelli64(stream);
    if (_fseeki64(stream, 0, SEEK_SET) != 0)
        return -1;
    return size;
}

std::string absoluteFolder(const std::string& folder)
{
    char full[MAX_PATH];
    const DWORD length = GetFullPathNameA(folder.c_str(), MAX_PATH, full, nullptr);
    if (length == 0 || length >= MAX_PATH)
        return folder;
    return std::string(full, length);
}

std::string systemTextToUtf8(const std::string& text)
{
    const int wideLength = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (wideLength <= 0)
        return text;
    std::wstring wide(wideLength, L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0], wideLength);
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return text;
    std::string utf8(length, '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, &utf8[0], length, nullptr, nullptr);
    return utf8;
}

void useBinaryStandardOutput()
{
    _setmode(_fileno(stdout), _O_BINARY);
}

// A console that only this process is attached to was made for it: Explorer
// started the program. From a command prompt the shell shares the console.
bool ownsConsoleWindow()
{
    DWORD processes[2];
    return GetConsoleProcessList(processes, 2) == 1;
}
