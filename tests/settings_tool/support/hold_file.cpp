// Helper process for the writer tests: holds a file open the way another
// program might, until it is told to let go.
// Usage: hold_file <path> <share: none|all> <ready event> <release event>
#include <windows.h>

#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 5)
        return 2;
    const DWORD share = std::strcmp(argv[2], "all") == 0
                            ? FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE
                            : 0;
    HANDLE file = CreateFileA(argv[1], GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 3;
    HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[3]);
    HANDLE release = OpenEventA(SYNCHRONIZE, FALSE, argv[4]);
    if (ready == nullptr || release == nullptr)
        return 4;
    SetEvent(ready);
    WaitForSingleObject(release, 60000);
    CloseHandle(file);
    return 0;
}
