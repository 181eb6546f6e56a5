/*
 * Starts a process with either the caller's standard handles or none, and converts text to UTF-16
 * for such calls.
 */
#include "process_start.h"

bool startProcess(std::wstring commandLine, const std::wstring& folder, DWORD creationFlags,
                  const StandardHandles* handles, PROCESS_INFORMATION* process)
{
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    // Without handles of its own the program cannot take one of this
    // program's for its output.
    startup.dwFlags = STARTF_USESTDHANDLES;
    if (handles != nullptr) {
        startup.hStdInput = handles->input;
        startup.hStdOutput = handles->output;
        startup.hStdError = handles->error;
    }
    *process = PROCESS_INFORMATION{};
    // CreateProcessW may write into the command line, so it gets the by-value copy; handles are
    // inherited only when some were passed.
    return CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, handles != nullptr, creationFlags, nullptr,
                          folder.empty() ? nullptr : folder.c_str(), &startup, process) != 0;
}

std::wstring wideText(const std::string& text, UINT codePage)
{
    // The length includes the terminator: "ab" gives 3, cut to 2 below. A failed conversion gives
    // 0 and ends as an empty string.
    const int length = MultiByteToWideChar(codePage, 0, text.c_str(), -1, nullptr, 0);
    std::wstring wide(length > 0 ? length : 1, L'\0');
    if (length > 0)
        MultiByteToWideChar(codePage, 0, text.c_str(), -1, &wide[0], length);
    wide.resize(wide.size() - 1);
    return wide;
}
