#include "platform.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

FILE* (*openForDigest)(const char* path) = openFileForDigest;

std::string installFilePath(const std::string& folder, const char* name)
{
    const std::string exact = folder + "/" + name;
    struct stat info;
    if (lstat(exact.c_str(), &info) == 0)
        return exact;
    DIR* directory = opendir(folder.c_str());
    if (directory == nullptr)
        return exact;
    std::string found = exact;
    while (const dirent* entry = readdir(directory)) {
        if (strcasecmp(entry->d_name, name) == 0) {
            found = folder + "/" + entry->d_name;
            break;
        }
    }
    closedir(directory);
    return found;
}

PathInfo inspectPath(const std::string& path)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return {errno == ENOENT || errno == ENOTDIR ? PathKind::missing : PathKind::unknown, 0};
    if (S_ISDIR(info.st_mode))
        return {PathKind::folder, 0};
    // A pipe or a device would block or never end; it is no installation file.
    if (!S_ISREG(info.st_mode))
        return {PathKind::other, 0};
    return {PathKind::regularFile, static_cast<unsigned long long>(info.st_size)};
}

FILE* openFileForDigest(const char* path)
{
    return fopen(path, "rb");
}

long long streamSize(FILE* stream)
{
    if (fseeko(stream, 0, SEEK_END) != 0)
        return -1;
    const long long size = ftello(stream);
    if (fseeko(stream, 0, SEEK_SET) != 0)
        return -1;
    return size;
}

std::string absoluteFolder(const std::string& folder)
{
    char* resolved = realpath(folder.c_str(), nullptr);
    if (resolved == nullptr)
        return folder;
    const std::string absolute = resolved;
    free(resolved);
    return absolute;
}

std::string systemTextToUtf8(const std::string& text)
{
    return text;
}

void useBinaryStandardOutput()
{
}

bool ownsConsoleWindow()
{
    return false;
}
