/*
 * Serves the checker's needs with POSIX calls: finding and opening the files to digest, and
 * writing the result. A file's kind is taken from the open descriptor, and a descriptor becomes a
 * stream only for a regular file. Both output functions go through writeAll, which leaves its
 * reason in errno, so that writeOutput must save it before making further calls. The console,
 * window and VirtualStore functions give fixed answers, as there is nothing of the kind here.
 */
#include "platform.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <cstdlib>

OpenedFile (*openForDigest)(const std::string& path) = openFileForDigest;

// The exact name wins; only without it is the folder searched, and the first match in directory
// order is taken. With folder "/g" and name "Game.dll", an entry "game.DLL" gives "/g/game.DLL".
// When nothing matches or the folder cannot be read, the exact path comes back, and opening it
// then tells what is wrong.
std::string installFilePath(const std::string& folder, const char* name)
{
    const std::string separator = !folder.empty() && folder.back() == '/' ? "" : "/";
    const std::string exact = folder + separator + name;
    struct stat info;
    // lstat, not stat: a symbolic link of that name counts as present even when its target is
    // gone.
    if (lstat(exact.c_str(), &info) == 0)
        return exact;
    DIR* directory = opendir(folder.c_str());
    if (directory == nullptr)
        return exact;
    std::string found = exact;
    while (const dirent* entry = readdir(directory)) {
        if (strcasecmp(entry->d_name, name) == 0) {
            found = folder + separator + entry->d_name;
            break;
        }
    }
    closedir(directory);
    return found;
}

bool isFolder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Non-blocking, so that opening a pipe does not wait for a writer; the
// blocking mode comes back before the stream reads a regular file.
OpenedFile openFileForDigest(const std::string& path)
{
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // ENOTDIR means that a part of the path is no folder, so nothing can be there. Other errors,
    // such as a refused permission, do not prove the file absent.
    if (descriptor < 0)
        return {errno == ENOENT || errno == ENOTDIR ? PathKind::missing : PathKind::unknown, nullptr, 0};
    struct stat info;
    PathKind kind = PathKind::unknown;
    if (fstat(descriptor, &info) == 0)
        kind = S_ISDIR(info.st_mode) ? PathKind::folder : S_ISREG(info.st_mode) ? PathKind::regularFile : PathKind::other;
    const int flags = fcntl(descriptor, F_GETFL);
    FILE* stream = nullptr;
    if (kind == PathKind::regularFile && flags != -1 && fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) == 0)
        stream = fdopen(descriptor, "rb");
    // The descriptor is still owned here, also after a failed fdopen. A regular file without a
    // stream becomes unknown, because regularFile promises the caller an open one. On success the
    // stream owns the descriptor, and fclose closes both.
    if (stream == nullptr) {
        close(descriptor);
        return {kind == PathKind::regularFile ? PathKind::unknown : kind, nullptr, 0};
    }
    return {PathKind::regularFile, stream, static_cast<unsigned long long>(info.st_size)};
}

std::string absoluteFolder(const std::string& folder)
{
    // Resolves symbolic links as well, so the folder reported can differ from the one typed. The
    // buffer comes from malloc and is freed once copied.
    char* resolved = realpath(folder.c_str(), nullptr);
    if (resolved == nullptr)
        return folder;
    const std::string absolute = resolved;
    free(resolved);
    return absolute;
}

std::vector<std::string> programArguments(int argc, char** argv)
{
    return std::vector<std::string>(argv + 1, argv + argc);
}

namespace {

// One write may take only part of the text: if 4 of 10 bytes went out, the next call starts at
// byte 4 with 6 left. An interrupted call is repeated. Empty text succeeds without a write.
bool writeAll(int descriptor, const std::string& text)
{
    for (size_t done = 0; done < text.size();) {
        const ssize_t written = write(descriptor, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

}

bool writeOutput(const std::string& file, const std::string& text, bool, std::string& reason)
{
    // A reader that went away is a failed write to report, not a signal that
    // ends the program without a word.
    signal(SIGPIPE, SIG_IGN);
    if (file.empty()) {
        if (writeAll(STDOUT_FILENO, text))
            return true;
        reason = strerror(errno);
        return false;
    }
    const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        reason = strerror(errno);
        return false;
    }
    bool written = writeAll(descriptor, text);
    // Saved at once, as fstat and close below may overwrite errno.
    int error = written ? 0 : errno;
    struct stat info;
    // Asked while the file is open; only a regular file is removed after a failure, never a device
    // such as /dev/null.
    const bool regularFile = fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode);
    // A file system may report a failed write only when the file is closed.
    if (close(descriptor) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        reason = strerror(error);
        if (regularFile)
            unlink(file.c_str());
    }
    return written;
}

void writeStandardError(const std::string& text)
{
    writeAll(STDERR_FILENO, text);
}

bool onConsoleOfItsOwn()
{
    return false;
}

void pauseOnOwnConsole(const std::string&)
{
}

bool germanUserInterface()
{
    return false;
}

std::string windowProgramBeside()
{
    return "";
}

bool runWindowProgram(const std::string&, int*)
{
    return false;
}

std::string virtualStoreCopyOf(const std::string&)
{
    return "";
}
