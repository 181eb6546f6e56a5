// Helper for the checker's tests under Wine: starts a program the way a
// launcher does, with CREATE_NO_WINDOW (a hidden console of its own), its
// output and error as pipes and its input as a pipe left open until it ends.
//
// Its own input holds two lines of UTF-8: the command line, taken as it is
// (so that a test can give the quoting a shell produces), and the folder to
// start in (empty: this one). It prints what the program wrote to each pipe
// on its own output and error and exits with the program's status, or 124
// (the program is ended) when the program has not ended within the deadline.
#include "process_start.h"
#include "test_files.h"
#include "test_windows.h"
#include "wide_text.h"

#include <windows.h>

#include <string>

namespace {

const DWORD deadlineMs = 30000;
const int stillRunningStatus = 124;

struct Capture {
    HANDLE pipe;
    std::string bytes;
};

DWORD WINAPI readAll(void* parameter)
{
    Capture* capture = static_cast<Capture*>(parameter);
    char buffer[4096];
    DWORD count;
    while (ReadFile(capture->pipe, buffer, sizeof buffer, &count, nullptr) && count > 0)
        capture->bytes.append(buffer, count);
    return 0;
}

// A pipe whose child end is inherited and whose own end is not.
bool makePipe(HANDLE& childEnd, HANDLE& ownEnd, bool childReads)
{
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE readEnd, writeEnd;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0))
        return false;
    childEnd = childReads ? readEnd : writeEnd;
    ownEnd = childReads ? writeEnd : readEnd;
    return SetHandleInformation(ownEnd, HANDLE_FLAG_INHERIT, 0) != 0;
}

void writeAll(HANDLE handle, const std::string& bytes)
{
    DWORD written;
    for (size_t done = 0; done < bytes.size(); done += written) {
        if (!WriteFile(handle, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &written, nullptr))
            return;
    }
}

void say(const char* text)
{
    writeAll(GetStdHandle(STD_ERROR_HANDLE), std::string("launch_hidden: ") + text + "\n");
}

}

int main()
{
    const std::string request = readStandardInput();
    size_t start = 0;
    const std::wstring commandLine = wideFromUtf8(nextLine(request, start));
    const std::wstring folder = wideFromUtf8(nextLine(request, start));

    HANDLE childInput, inputEnd, childOutput, childError;
    Capture output = {}, error = {};
    if (!makePipe(childInput, inputEnd, true) || !makePipe(childOutput, output.pipe, false)
        || !makePipe(childError, error.pipe, false)) {
        say("no pipes");
        return 2;
    }
    const StandardHandles handles = {childInput, childOutput, childError};
    PROCESS_INFORMATION process;
    if (!startProcess(commandLine, folder, CREATE_NO_WINDOW, &handles, &process)) {
        say("the program did not start");
        return 2;
    }
    CloseHandle(childInput);
    CloseHandle(childOutput);
    CloseHandle(childError);
    HANDLE readers[2] = {CreateThread(nullptr, 0, readAll, &output, 0, nullptr),
                         CreateThread(nullptr, 0, readAll, &error, 0, nullptr)};

    DWORD status = stillRunningStatus;
    if (WaitForSingleObject(process.hProcess, deadlineMs) == WAIT_OBJECT_0) {
        GetExitCodeProcess(process.hProcess, &status);
    } else {
        say("the program was still running at the deadline");
        TerminateProcess(process.hProcess, stillRunningStatus);
    }
    if (WaitForMultipleObjects(2, readers, TRUE, deadlineMs) != WAIT_OBJECT_0) {
        say("the program's pipes stayed open");
        return 2;
    }
    CloseHandle(inputEnd);
    writeAll(GetStdHandle(STD_OUTPUT_HANDLE), output.bytes);
    writeAll(GetStdHandle(STD_ERROR_HANDLE), error.bytes);
    return static_cast<int>(status);
}
