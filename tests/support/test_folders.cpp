#include "test_folders.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>

std::string folderOfThisProgram()
{
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    const size_t slash = folder.find_last_of("\\/");
    folder.erase(slash == std::string::npos ? 0 : slash);
    return folder;
}

std::string newTempFolder(const char* stem)
{
    static unsigned counter;
    char temp[MAX_PATH] = {};
    if (GetTempPathA(MAX_PATH, temp) == 0)
        return "";
    // The tick count keeps a folder left by an earlier run with the same
    // process id from being taken again.
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[MAX_PATH];
        std::snprintf(name, sizeof name, "%s%s%lu-%u-%lu", temp, stem, static_cast<unsigned long>(GetCurrentProcessId()),
                      ++counter, static_cast<unsigned long>(GetTickCount()));
        if (CreateDirectoryA(name, nullptr))
            return name;
    }
    return "";
}

namespace {

// Wide, so that names a test gave outside the ANSI code page go too.
void removeWideFolder(const std::wstring& folder)
{
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (std::wcscmp(found.cFileName, L".") == 0 || std::wcscmp(found.cFileName, L"..") == 0)
                continue;
            const std::wstring path = folder + L"\\" + found.cFileName;
            // Tests write-protect files too; a read-only file is not deleted.
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
                removeWideFolder(path);
            else
                DeleteFileW(path.c_str());
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
}

}  // namespace

void removeFolder(const std::string& folder)
{
    wchar_t wide[MAX_PATH] = L"";
    if (MultiByteToWideChar(CP_ACP, 0, folder.c_str(), -1, wide, MAX_PATH) > 0)
        removeWideFolder(wide);
}

bool copyFiles(const std::string& source, const std::string& target)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((source + "/*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    bool copied = true;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            copied = CopyFileA((source + "/" + found.cFileName).c_str(), (target + "\\" + found.cFileName).c_str(),
                               FALSE) && copied;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return copied;
}

bool enterNewFolder(WorkingFolder* working, const char* stem)
{
    leaveFolder(working);
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, current);
    working->previous = current;
    working->folder = newTempFolder(stem);
    return !working->folder.empty() && SetCurrentDirectoryA(working->folder.c_str());
}

void leaveFolder(WorkingFolder* working)
{
    if (!working->previous.empty())
        SetCurrentDirectoryA(working->previous.c_str());
    if (!working->folder.empty())
        removeFolder(working->folder);
    *working = {};
}
