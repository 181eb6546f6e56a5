/*
 * Makes uniquely named temporary folders, lets a test work inside one, and deletes folders with
 * their contents. Every deletion enters through removeFolder, which judges the path's text before
 * the recursive removeWideFolder touches the disk. A WorkingFolder carries the state from
 * enterNewFolder to leaveFolder. The current directory belongs to the whole process, so two
 * entered folders must not overlap in time.
 */
#include "test_folders.h"

#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <vector>

std::string currentFolder()
{
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, folder);
    return folder;
}

std::string folderOfThisProgram()
{
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    const size_t slash = folder.find_last_of("\\/");
    // C:\bin\t.exe becomes C:\bin. A failed query gives length 0, hence no separator and an empty
    // result.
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

bool isSeparator(char c)
{
    return c == '\\' || c == '/';
}

// The steps of path after its first `from` characters; false if one of
// them is "." or "..".
bool plainSteps(const std::string& path, size_t from, std::vector<std::string>* steps)
{
    std::string step;
    for (size_t i = from; i <= path.size(); ++i) {
        if (i < path.size() && !isSeparator(path[i])) {
            step += path[i];
            continue;
        }
        if (step == "." || step == "..")
            return false;
        if (!step.empty())
            steps->push_back(step);
        step.clear();
    }
    return true;
}

bool isLink(DWORD attributes)
{
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// Wide, so that names a test gave outside the ANSI code page go too. A link
// or junction is removed as it is, never followed.
void removeWideFolder(const std::wstring& folder)
{
    // The folder itself may be a link; searching below it would list, and then delete, the
    // contents of its target.
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && isLink(attributes)) {
        RemoveDirectoryW(folder.c_str());
        return;
    }
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (std::wcscmp(found.cFileName, L".") == 0 || std::wcscmp(found.cFileName, L"..") == 0)
                continue;
            const std::wstring path = folder + L"\\" + found.cFileName;
            // Tests write-protect files too; a read-only file is not deleted.
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            // These attributes were read by the search, before the reset above, so they still tell
            // directories and links apart. The link case has to come first, or the recursion would
            // take it as a directory.
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && isLink(found.dwFileAttributes))
                RemoveDirectoryW(path.c_str());
            else if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
                removeWideFolder(path);
            else
                DeleteFileW(path.c_str());
        } while (FindNextFileW(search, &found));
        // An open search keeps the directory in use, so it must end before the folder can be
        // removed.
        FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
}

}  // namespace

bool isRemovableFolderPath(const std::string& path)
{
    std::vector<std::string> steps;
    if (path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
        isSeparator(path[2]))
        return plainSteps(path, 3, &steps) && !steps.empty();
    // A share: \\server\share and at least one folder below it. The device
    // namespaces \\?\ and \\.\ are no test's folders.
    if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1]))
        return plainSteps(path, 2, &steps) && steps.size() >= 3 && steps[0] != "?";
    return false;
}

void removeFolder(const std::string& folder)
{
    if (!isRemovableFolderPath(folder))
        return;
    const int length = MultiByteToWideChar(CP_ACP, 0, folder.c_str(), -1, nullptr, 0);
    if (length <= 0)
        return;
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, folder.c_str(), -1, &wide[0], length);
    // The length counts the terminating null: C:\T\a gives 7 and is cut to 6. A null left inside
    // would end the search pattern before its "\*".
    wide.resize(static_cast<size_t>(length) - 1);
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
        // The copy stands before "&& copied" so that later files are still copied after one
        // failed. FALSE lets it replace existing files.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            copied = CopyFileA((source + "/" + found.cFileName).c_str(), (target + "\\" + found.cFileName).c_str(),
                               FALSE) && copied;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return copied;
}

bool enterNewFolder(WorkingFolder* working, const char* stem)
{
    // Leaving first removes a folder still held from an earlier call, and keeps that folder from
    // being recorded as the one to return to.
    leaveFolder(working);
    working->previous = currentFolder();
    working->folder = newTempFolder(stem);
    return !working->folder.empty() && SetCurrentDirectoryA(working->folder.c_str());
}

void leaveFolder(WorkingFolder* working)
{
    // Windows does not remove a directory that is some process's current one, so the way back
    // comes before the removal.
    if (!working->previous.empty())
        SetCurrentDirectoryA(working->previous.c_str());
    if (!working->folder.empty())
        removeFolder(working->folder);
    *working = {};
}
